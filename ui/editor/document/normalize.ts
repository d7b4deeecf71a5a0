/**
 * A document text read as JSON and written compactly, so that two texts
 * that differ only in white space compare equal. Text that is not JSON is
 * compared as it is.
 */
export function normalizeDocumentText(text: string): string {
  try {
    return JSON.stringify(JSON.parse(text));
  } catch {
    return text;
  }
}

export function sameDocumentText(a: string, b: string): boolean {
  return a === b || normalizeDocumentText(a) === normalizeDocumentText(b);
}
