// Placeholder until the search results panel is delivered.
export function SearchResultsPanel() {
  return null;
}
