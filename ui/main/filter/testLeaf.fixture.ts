// A leaf with plain defaults for tests of the views' pure rules. Notes given
// here go where the search finds them (the extract index), not on the record.
import { leafRecord, type Leaf, type LeafWithNotes } from '@store/records';
import { toIsoText } from '@store/dates';
import { extractPlainText } from '@store/plainText';
import { setNoteTexts } from '../search/noteTextIndex';

export function makeLeaf(over: Partial<LeafWithNotes> = {}): Leaf {
  const t = new Date(2025, 2, 1, 12, 0, 0);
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
    comments: [],
    ...over,
  });
  setNoteTexts([[leaf.id, { updatedAt: toIsoText(leaf.updatedAt), text: extractPlainText(over.notes ?? '') }]]);
  return leaf;
}
