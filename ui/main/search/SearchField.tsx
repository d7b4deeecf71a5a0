// Placeholder until the sidebar search is delivered.
export function SearchField() {
  return null;
}
