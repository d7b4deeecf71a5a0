import { describe, expect, it } from 'vitest';
import { stripDeletedHashtag } from './stripDeletedHashtag';

const text = (t: string) => ({ type: 'text', text: t, format: 0, detail: 0, mode: 'normal', style: '', version: 1 });
const tag = (t: string) => ({ ...text(t), type: 'hashtag' });
const doc = (...blocks: unknown[]) => ({ root: { type: 'root', children: blocks, direction: null, format: '', indent: 0, version: 1 } });
const para = (...children: unknown[]) => ({ type: 'paragraph', children });

describe('stripDeletedHashtag', () => {
  it('turns matching hashtags into text at any depth and leaves longer names alone', () => {
    const notes = JSON.stringify(
      doc(
        para(text('Call '), tag('#Client'), text(' and '), tag('#clients')),
        { type: 'list', children: [{ type: 'listitem', children: [{ type: 'table', children: [{ type: 'tablecell', children: [para(tag('#CLIENT'))] }] }] }] },
      ),
    );
    const out = JSON.parse(stripDeletedHashtag(notes, 'client'));
    const [p, list] = out.root.children;
    expect(p.children[1]).toEqual({ ...text('Client') });
    expect(p.children[3].type).toBe('hashtag');
    expect(list.children[0].children[0].children[0].children[0].children[0]).toEqual(text('CLIENT'));
    expect(out.root.direction).toBeNull();
  });

  it.each([
    ['empty notes', ''],
    ['notes that are no document', 'plain words #client'],
  ])('keeps %s unchanged', (_n, notes) => {
    expect(stripDeletedHashtag(notes, 'client')).toBe(notes);
  });

  it('writes the document back compactly', () => {
    const pretty = JSON.stringify(doc(para(text('x'))), null, 2);
    expect(stripDeletedHashtag(pretty, 'client')).toBe(JSON.stringify(doc(para(text('x')))));
  });
});
