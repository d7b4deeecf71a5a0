export * from './records';
export * from './ids';
export * from './dates';
export * from './schema';
export * from './connection';
export * from './repository';
export * from './changes';
