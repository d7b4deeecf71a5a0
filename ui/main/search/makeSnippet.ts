// An excerpt of about 200 characters around the first occurrence of the query.
import { extractPlainText } from '@store/plainText';

const MAX = 200;
const BEFORE = 60;

/** From a document (or any text): its plain text first. */
export function makeSnippet(text: string, query: string): string {
  return snippetOf(extractPlainText(text), query);
}

/** From plain text already extracted (the notes extract). */
export function snippetOf(plain: string, query: string): string {
  const i = query ? plain.toLowerCase().indexOf(query.toLowerCase()) : -1;
  if (i < 0) return plain.length <= MAX ? plain : plain.slice(0, MAX) + '...';
  let start = Math.max(0, i - BEFORE);
  let end = Math.min(plain.length, i + query.length + (MAX - BEFORE - query.length));
  if (start > 0) {
    const space = plain.lastIndexOf(' ', start);
    if (space > 0) start = space + 1;
  }
  if (end < plain.length) {
    const space = plain.indexOf(' ', end);
    if (space >= 0) end = space;
  }
  return (start > 0 ? '...' : '') + plain.slice(start, end) + (end < plain.length ? '...' : '');
}
