// The inline text styles a document may carry: font family, font size in px
// (8 to 72) and the text and background colours. A stored or pasted style is
// applied by the web view as given, so anything else (positions, url() that
// the page would fetch, expressions) is dropped before it reaches a node.
const COLOUR = /^(#[0-9a-fA-F]{3,8}|rgba?\(\s*[\d.]+%?\s*,\s*[\d.]+%?\s*,\s*[\d.]+%?\s*(,\s*[\d.]+%?\s*)?\)|[a-zA-Z]{3,30})$/;
const FAMILY = /^[\w\s,'"-]{1,200}$/;
const SIZE = /^(\d+(?:\.\d+)?)px$/;

const ALLOWED: Record<string, (value: string) => boolean> = {
  'font-family': (v) => FAMILY.test(v),
  'font-size': (v) => {
    const size = SIZE.exec(v);
    return !!size && Number(size[1]) >= 8 && Number(size[1]) <= 72;
  },
  color: (v) => COLOUR.test(v),
  'background-color': (v) => COLOUR.test(v),
};

/**
 * The declarations of a style text that a document allows, in the stored
 * form ("name: value;" each). A text whose declarations all pass comes back
 * unchanged, so a stored document reads back equal to itself.
 */
export function cleanTextStyle(style: string): string {
  if (!style) return style;
  let kept = '';
  let changed = false;
  for (const part of style.split(';')) {
    if (part.trim() === '') continue;
    const colon = part.indexOf(':');
    const name = colon < 0 ? '' : part.slice(0, colon).trim().toLowerCase();
    const value = colon < 0 ? '' : part.slice(colon + 1).trim();
    const allowed = ALLOWED[name];
    if (allowed && allowed(value) && !/[\\()]/.test(value.replace(/^rgba?\([^()]*\)$/, ''))) {
      kept += `${name}: ${value};`;
    } else {
      changed = true;
    }
  }
  return changed ? kept : style;
}
