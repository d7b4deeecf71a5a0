// The words of a leaf's notes, as the search sees them: only "text" nodes
// count (a hashtag's own text does not), blocks are joined by one space.
// Kept beside each body in the database (note_texts), so the search never
// needs the bodies themselves.

type DocNode = { type?: unknown; text?: unknown; children?: unknown };

function nodeText(node: unknown): string {
  if (!node || typeof node !== 'object') return '';
  const n = node as DocNode;
  if (n.type === 'text') return typeof n.text === 'string' ? n.text : '';
  if (Array.isArray(n.children)) return n.children.map(nodeText).join('');
  return '';
}

export function extractPlainText(notes: string): string {
  if (!notes) return notes ?? '';
  const first = notes.charCodeAt(0);
  // Only an object can be a document; skip the parser for anything else.
  if (first !== 123 /* { */ && first !== 32 && first !== 10 && first !== 13 && first !== 9) return notes;
  let doc: unknown;
  try {
    doc = JSON.parse(notes);
  } catch {
    return notes;
  }
  const root = (doc as { root?: DocNode } | null)?.root;
  if (!root || typeof root !== 'object' || !Array.isArray(root.children)) return notes;
  return root.children.map(nodeText).join(' ').trim();
}
