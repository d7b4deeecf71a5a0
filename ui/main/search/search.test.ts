import { describe, expect, it } from 'vitest';
import type { Branch } from '@store/records';
import { makeLeaf } from '../filter/testLeaf.fixture';
import { extractPlainText } from '@store/plainText';
import { makeSnippet } from './makeSnippet';
import { parseSearchQuery } from './parseSearchQuery';
import { searchLeafs } from './searchLeafs';
import { applySuggestion, searchSuggestions } from './searchSuggestions';

const text = (t: string) => ({ type: 'text', text: t });
const doc = (...blocks: unknown[]) => JSON.stringify({ root: { type: 'root', children: blocks } });
const para = (...children: unknown[]) => ({ type: 'paragraph', children });

describe('extractPlainText', () => {
  it.each([
    ['blocks joined by one space, inline nodes joined directly', doc(para(text('Hello '), text('world')), para(text('next'))), 'Hello world next'],
    ['nested lists', doc({ type: 'list', children: [{ type: 'listitem', children: [text('one')] }, { type: 'listitem', children: [text('two')] }] }), 'onetwo'],
    ['hashtags and other kinds give nothing', doc(para(text('see '), { type: 'hashtag', text: '#budget' }, { type: 'image', src: 'x' })), 'see'],
    ['a text node without text', doc(para({ type: 'text' }, text('a'))), 'a'],
    ['not a document', 'just words', 'just words'],
    ['json without root children', '{"a":1}', '{"a":1}'],
    ['broken json', '{"root":', '{"root":'],
    ['empty', '', ''],
  ])('%s', (_n, notes, expected) => {
    expect(extractPlainText(notes)).toBe(expected);
  });
});

describe('makeSnippet', () => {
  const words = (n: number, from = 0) => Array.from({ length: n }, (_, i) => `w${String(i + from).padStart(3, '0')}`).join(' ');

  it('returns short text whole and cuts long text at 200 without a query', () => {
    expect(makeSnippet('short text', '')).toBe('short text');
    const long = 'x'.repeat(250);
    expect(makeSnippet(long, 'absent')).toBe('x'.repeat(200) + '...');
  });

  it('opens a window from 60 before the match, moved to word boundaries', () => {
    // "w000 w001 ..." every word is 4 characters plus a space.
    const plain = words(100);
    const i = plain.indexOf('w050');
    const snippet = makeSnippet(plain, 'W050');
    // start = i-60 = 190, inside "w038"; the last space before it is at 189 -> start 190 stays a word start.
    const start = plain.lastIndexOf(' ', i - 60) + 1;
    const endSpace = plain.indexOf(' ', i + 140);
    expect(snippet).toBe('...' + plain.slice(start, endSpace) + '...');
    expect(snippet.startsWith('...w038 ')).toBe(true);
  });

  it('keeps a start near the beginning or inside a first long word, and adds no dots at the end', () => {
    const plain = 'alpha beta gamma delta';
    expect(makeSnippet(plain, 'gamma')).toBe(plain);
    const tail = 'y'.repeat(100) + ' needle end';
    expect(makeSnippet(tail, 'needle')).toBe('...' + 'y'.repeat(59) + ' needle end');
  });

  it('extracts the notes document first', () => {
    expect(makeSnippet(doc(para(text('Budget review')), para(text('next week'))), 'review')).toBe('Budget review next week');
  });
});

describe('parseSearchQuery', () => {
  it('sorts words by prefix and joins the rest into one lower-case phrase', () => {
    const q = parseSearchQuery('  #Imp  Meeting @Acme type:Bug status:on priority:HIGH Notes Type:x ');
    expect(q).toMatchObject({ tags: ['imp'], clients: ['acme'], types: ['bug'], statuses: ['on'], priorities: ['high'], textQuery: 'meeting notes type:x' });
  });

  it.each([
    ['from:2025-03-05', 'dateFrom', new Date(Date.UTC(2025, 2, 5))],
    ['to:2025-03-05', 'dateTo', new Date(Date.UTC(2025, 2, 5))],
    ['from:tomorrow', 'dateFrom', null],
    ['from:2025-02-30', 'dateFrom', null],
    ['from:2025-03-05 from:2025-04-01', 'dateFrom', new Date(Date.UTC(2025, 3, 1))],
    ['from:2025-03-05 from:bad', 'dateFrom', new Date(Date.UTC(2025, 2, 5))],
  ] as const)('%s', (input, key, expected) => {
    const q = parseSearchQuery(input);
    expect(q[key]).toEqual(expected);
    expect(q.textQuery).toBe('');
  });
});

describe('searchLeafs', () => {
  const types = [
    { id: 'type-1', name: 'Task', color: '#B5EAD7' },
    { id: 'type-2', name: 'Bug', color: '#FFB7B2' },
  ];
  const important = { id: 'tag-1', name: 'Important' };
  const work = { id: 'tag-3', name: 'Work' };
  const c = (id: string, t: string) => ({ id, text: t, timestamp: new Date(2025, 0, 1) });
  const branches: Branch[] = [
    {
      id: 'client-1',
      name: 'Acme Corp',
      leafs: [
        makeLeaf({ id: 'a1', title: 'Budget plan', tags: [important], status: 'on-hold' }),
        makeLeaf({ id: 'a2', title: 'Other', notes: doc(para(text('the budget is '), { type: 'hashtag', text: '#secret' })), tags: [important, work] }),
        makeLeaf({ id: 'a3', title: 'Budget', comments: [c('c1', 'budget ok'), c('c2', 'no'), c('c3', 'BUDGET again'), c('c4', 'budget 3')], typeId: 'gone' }),
      ],
    },
    {
      id: 'client-2',
      name: 'Personal',
      leafs: [
        makeLeaf({ id: 'p1', title: 'Budget at home', typeId: 'type-2', priority: 'high', createdAt: new Date(Date.UTC(2025, 2, 5)) }),
        makeLeaf({ id: 'p2', title: 'x', notes: 'plain budget notes', createdAt: new Date(Date.UTC(2025, 2, 4, 23, 59)) }),
      ],
    },
  ];
  const run = (query: string) => searchLeafs(branches, parseSearchQuery(query), types).map((r) => [r.item.id, r.relevanceScore]);

  it.each([
    ['title, notes and comments add up; ties keep branch then leaf order', 'budget', [['a3', 50], ['a1', 20], ['p1', 20], ['a2', 15], ['p2', 15]]],
    ['tag substring in any case, plus text', '#imp bud', [['a1', 30], ['a2', 25]]],
    ['every tag term must be found', '#imp #work', [['a2', 10]]],
    ['# alone needs some tag', '#', [['a1', 10], ['a2', 10]]],
    ['branch name substring', '@acme budget', [['a3', 50], ['a1', 20], ['a2', 15]]],
    ['type: alone keeps leafs whose type exists', 'type:', [['a1', 5], ['a2', 5], ['p1', 5], ['p2', 5]]],
    ['status by id substring ("none" holds "on" too)', 'status:on-', [['a1', 5]]],
    ['no status id contains done', 'status:done', []],
    ['priority', 'priority:hi', [['p1', 5]]],
    ['from: is 00:00 UTC of that day', 'from:2025-03-05 to:2025-03-05', [['p1', 0]]],
    ['hashtag text in notes does not match', 'secret', []],
    ['phrase, not separate words', 'budget plan', [['a1', 20]]],
  ] as const)('%s', (_n, query, expected) => {
    expect(run(query)).toEqual(expected);
  });

  it('reports matched fields with the matching comments in stored order', () => {
    const [top] = searchLeafs(branches, parseSearchQuery('budget'), types);
    expect(top.matchedFields).toEqual({ title: true, comments: ['budget ok', 'BUDGET again', 'budget 3'] });
    expect(top.client.id).toBe('client-1');
  });

  it('gives the same results while typing forward and back as for each text alone', () => {
    const typed = ['b', 'bu', 'bud', 'budg', 'budget', 'budget p', 'budget', 'bu', 'o'].map((t) => run(t));
    expect(typed[4].map(([id]) => id)).toEqual(['a3', 'a1', 'p1', 'a2', 'p2']);
    expect(typed[5].map(([id]) => id)).toEqual(['a1']);
    expect(typed[6]).toEqual(typed[4]);
    expect(typed[7]).toEqual(typed[1]);
    // "o" holds none of the texts before it, so nothing is ruled out: "Other" and "budget ok" match.
    expect(typed[8].map(([id]) => id)).toEqual(expect.arrayContaining(['a2', 'a3']));
  });

  it('finds an extended text past the first place the shorter one was found', () => {
    const leaf = makeLeaf({ id: 'bud', title: 'bud light', notes: 'a bud, then budget', comments: [c('k', 'BUD budgie')] });
    const one = [{ id: 'b', name: 'B', leafs: [leaf] }];
    const fields = (t: string) => searchLeafs(one, parseSearchQuery(t), types).map((r) => r.matchedFields);
    expect(fields('bud')).toEqual([{ title: true, notes: true, comments: ['BUD budgie'] }]);
    expect(fields('budg')).toEqual([{ notes: true, comments: ['BUD budgie'] }]);
    expect(fields('budge')).toEqual([{ notes: true }]);
    expect(fields('budget!')).toEqual([]);
  });

  it('sees new notes after a leaf changed', () => {
    const leaf = makeLeaf({ id: 'cached', notes: doc(para(text('first words'))) });
    const one = [{ id: 'b', name: 'B', leafs: [leaf] }];
    expect(searchLeafs(one, parseSearchQuery('first'), types)).toHaveLength(1);
    // Known misses of the old text must not hide the new one either.
    expect(searchLeafs(one, parseSearchQuery('secon'), types)).toHaveLength(0);
    const later = new Date(leaf.updatedAt.getTime() + 1000);
    const changed = [{ id: 'b', name: 'B', leafs: [makeLeaf({ ...leaf, updatedAt: later, notes: doc(para(text('second words'))) })] }];
    expect(searchLeafs(changed, parseSearchQuery('first'), types)).toHaveLength(0);
    expect(searchLeafs(changed, parseSearchQuery('second'), types)).toHaveLength(1);
  });
});

describe('search suggestions', () => {
  const sources = {
    branches: [{ id: 'client-1', name: 'Acme', leafs: [] }, { id: 'client-2', name: 'Personal', leafs: [] }],
    allTags: [{ id: 'tag-1', name: 'Important' }, { id: 'tag-2', name: 'Work' }],
    leafTypes: [{ id: 'type-2', name: 'Bug', color: '#000000' }],
    now: new Date(Date.UTC(2025, 2, 5, 23, 30)),
  };
  const values = (text: string) => searchSuggestions(text, sources).map((s) => s.value);

  it.each([
    ['', ['#', '@', 'type:', 'status:', 'priority:', 'from:', 'to:']],
    ['budget ', ['#', '@', 'type:', 'status:', 'priority:', 'from:', 'to:']],
    ['x #OR', ['#Important', '#Work']],
    ['@', ['@Acme', '@Personal']],
    ['type:b', ['type:Bug']],
    ['status:o', ['status:todo', 'status:in-progress', 'status:done', 'status:backlog', 'status:on-hold']],
    ['priority:', ['priority:none', 'priority:low', 'priority:medium', 'priority:high']],
    ['from:', ['from:2025-03-05']],
    ['to:20', ['to:2025-03-05']],
    ['budget', []],
  ])('%j', (text, expected) => {
    expect(values(text)).toEqual(expected);
  });

  it('applies by replacing the last word, with a space unless the value ends in ":"', () => {
    const [tag] = searchSuggestions('meeting #wo', sources);
    expect(applySuggestion('meeting #wo', tag)).toBe('meeting #Work ');
    const type = searchSuggestions('a ', sources)[2];
    expect(applySuggestion('a ', type)).toBe('a type:');
  });
});
