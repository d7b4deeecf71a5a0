// The two checks every exchange file must pass before anything is shown or
// imported: it is a JSON object with a type and a version, and the type is
// one this program writes. Everything else is checked when it is imported.

export const MISSING_HEADER = 'Invalid .vtx file — missing type or version field.';

export interface ExchangeHeader {
  type: 'branch' | 'full';
  version: unknown;
  exportedAt?: unknown;
  [key: string]: unknown;
}

const isEmpty = (value: unknown) => value === undefined || value === null || value === '';

/** Parses a file's text; throws an Error whose message is the reason to show. */
export function parseExchangeText(text: string): ExchangeHeader {
  let parsed: unknown;
  try {
    // A byte order mark, as some text editors save one, is not part of the JSON.
    parsed = JSON.parse(text.startsWith('\uFEFF') ? text.slice(1) : text);
  } catch (error) {
    throw new Error(error instanceof Error ? error.message : String(error), { cause: error });
  }
  if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) throw new Error(MISSING_HEADER);
  const file = parsed as Record<string, unknown>;
  if (isEmpty(file.type) || isEmpty(file.version)) throw new Error(MISSING_HEADER);
  if (file.type !== 'branch' && file.type !== 'full') {
    const shown = typeof file.type === 'string' ? file.type : JSON.stringify(file.type);
    throw new Error(`Unknown export type: "${shown}"`);
  }
  return file as ExchangeHeader;
}
