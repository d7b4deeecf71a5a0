// Opening the whiteboard dialog: null for a new drawing, or the key of the
// drawing to edit.
import { createCommand, type LexicalCommand, type NodeKey } from 'lexical';

export const OPEN_WHITEBOARD_COMMAND: LexicalCommand<NodeKey | null> = createCommand('OPEN_WHITEBOARD_COMMAND');
