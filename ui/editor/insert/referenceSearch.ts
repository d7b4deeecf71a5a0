// How the slash menu asks for the reference search dialog; the reference
// plugins answer it.
import { createCommand, type LexicalCommand } from 'lexical';

export const OPEN_REFERENCE_SEARCH_COMMAND: LexicalCommand<void> = createCommand('OPEN_REFERENCE_SEARCH_COMMAND');
