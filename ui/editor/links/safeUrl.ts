// The one rule for link addresses in documents: only schemes that open outside
// the app in a harmless way survive; anything else (javascript:, data:, file:,
// the app's own scheme) becomes "about:blank". Used by the link editor, paste,
// HTML import and document load.
const SAFE_SCHEMES = new Set(['http:', 'https:', 'mailto:', 'sms:', 'tel:']);

export function sanitizeUrl(url: string): string {
  try {
    const parsed = new URL(url.trim());
    return SAFE_SCHEMES.has(parsed.protocol) ? url : 'about:blank';
  } catch {
    // Not an absolute address: kept as typed (a relative text has no scheme to run).
    return url;
  }
}
