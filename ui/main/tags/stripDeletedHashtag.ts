// Turns the hashtags of a removed tag back into plain text inside a leaf's
// notes, anywhere in the document tree (lists, tables, columns, ...).

type DocNode = { type?: unknown; text?: unknown; children?: unknown; [key: string]: unknown };

function walk(node: unknown, wanted: string): unknown {
  if (Array.isArray(node)) return node.map((n) => walk(n, wanted));
  if (!node || typeof node !== 'object') return node;
  const n = node as DocNode;
  if (n.type === 'hashtag' && typeof n.text === 'string' && n.text.toLowerCase() === wanted) {
    return { ...n, type: 'text', text: n.text.slice(1) };
  }
  const out: DocNode = {};
  for (const [key, value] of Object.entries(n)) out[key] = typeof value === 'object' ? walk(value, wanted) : value;
  return out;
}

export function stripDeletedHashtag(notes: string, tagName: string): string {
  if (!notes) return notes;
  let doc: unknown;
  try {
    doc = JSON.parse(notes);
  } catch {
    return notes;
  }
  if (!doc || typeof doc !== 'object') return notes;
  return JSON.stringify(walk(doc, '#' + tagName.toLowerCase()));
}
