// Placeholder until the note editor dialog is delivered.
export function NoteEditorDialog() {
  return null;
}
