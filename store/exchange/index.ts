// Exchange files (.vtx): their format, names, checks, and the two imports.
export * from './format';
export * from './fileNames';
export * from './header';
export * from './checkFile';
export * from './importBranch';
export * from './restore';
