// The animated picture of the "GIF" command. It is stored in the note as a
// data address, so the note shows it without the program's own files.
import gif from './cat-typing.gif?inline';

export const BUILT_IN_GIF: string = gif;
export const BUILT_IN_GIF_ALT = 'Cat typing on a laptop';
