// Two document texts are the same for saving when they read as the same
// document: white space, key order and keys left out at their defaults (the
// short stored form) make no difference. Text that is no document is
// compared as JSON, text that is no JSON as it is.
import { canonicalDocument } from '../document/serialize';
import { readDocumentJson } from '../document/readStored';

export function documentKey(text: string): string {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return text;
  }
  const doc = readDocumentJson(value);
  return JSON.stringify(doc ? canonicalDocument(doc as unknown as Record<string, unknown>) : value);
}

/** Remembers the key of one text, so that comparing each report with the last saved text stays cheap. */
export class DocumentKeyCache {
  private text: string | null = null;
  private key = '';

  of(text: string): string {
    if (text !== this.text) {
      this.text = text;
      this.key = documentKey(text);
    }
    return this.key;
  }
}

export function sameDocument(a: string, b: string): boolean {
  return a === b || documentKey(a) === documentKey(b);
}
