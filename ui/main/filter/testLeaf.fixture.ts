// A leaf with plain defaults for tests of the views' pure rules. Notes and
// comments given here go where the search finds them (the extract index),
// not on the record, which carries only the summary of the comments.
import { leafRecord, threadSummary, type Leaf, type WholeLeaf } from '@store/records';
import { toIsoText } from '@store/dates';
import { extractPlainText } from '@store/plainText';
import { setNoteTexts } from '../search/noteTextIndex';

export function makeLeaf(over: Partial<WholeLeaf> = {}): Leaf {
  const t = new Date(2025, 2, 1, 12, 0, 0);
  const { comments = [], notes = '', ...fields } = over;
  const leaf: Leaf = leafRecord({
    id: 'item-1',
    title: 'Leaf',
    createdAt: t,
    updatedAt: t,
    status: 'none',
    typeId: 'type-1',
    tags: [],
    followUpDate: null,
    followUpContact: '',
    priority: 'none',
    ...fields,
    ...threadSummary(comments),
  });
  setNoteTexts([[leaf.id, { updatedAt: toIsoText(leaf.updatedAt), text: extractPlainText(notes), comments: comments.map((c) => c.text) }]]);
  return leaf;
}
