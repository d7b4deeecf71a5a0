// How the editor asks for an embedded object. The toolbar's Insert menu and the
// slash menu only dispatch INSERT_OBJECT_COMMAND; the embedded-object plugins
// answer it (inserting at once, or opening the object's insert dialog).
import { createCommand, type LexicalCommand } from 'lexical';

export type InsertObjectKind =
  | 'horizontal-rule'
  | 'page-break'
  | 'image'
  | 'gif'
  | 'whiteboard'
  | 'table'
  | 'poll'
  | 'columns'
  | 'equation'
  | 'sticky'
  | 'collapsible'
  | 'date'
  | 'tweet'
  | 'youtube'
  | 'figma';

export interface InsertObjectRequest {
  kind: InsertObjectKind;
  /** Equation: inline rather than block. */
  inline?: boolean;
  /** Date: the day to stamp at once instead of opening the picker. */
  date?: Date;
}

export const INSERT_OBJECT_COMMAND: LexicalCommand<InsertObjectRequest> = createCommand('INSERT_OBJECT_COMMAND');
