// The embedded objects: their insert dialogs and in-place editing.
export function EmbeddedObjectPlugins() {
  return null;
}
