// Insert dialogs and instant inserts, driven through the insert command as
// the Insert menu and slash menu do, checked in the stored document.
import { afterEach, describe, expect, test, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { $getRoot, type LexicalEditor } from 'lexical';
import { NoteEditor } from '../NoteEditor';
import { flushEditorReports } from '../editor/pendingReports';
import { INSERT_OBJECT_COMMAND, type InsertObjectRequest } from '../insert/insertObject';
import { RECOGNITION_PAUSE_MS } from './EmbedDialog';

// Mounting a whole editor is slow on a busy machine.
vi.setConfig({ testTimeout: 20_000 });
afterEach(() => cleanup());

type Node = { type: string; children?: Node[]; [key: string]: unknown };

function mount(initialValue = '') {
  const reports: string[] = [];
  const view = render(<NoteEditor initialValue={initialValue} onChange={(t) => reports.push(t)} />);
  const root = view.container.querySelector('[data-testid="note-editor"]') as HTMLElement & {
    __lexicalEditor: LexicalEditor;
  };
  const editor = root.__lexicalEditor;
  act(() => editor.update(() => $getRoot().selectEnd(), { discrete: true }));
  const insert = (request: InsertObjectRequest) => act(() => void editor.dispatchCommand(INSERT_OBJECT_COMMAND, request));
  const stored = async (): Promise<Node[]> => {
    await act(() => new Promise((r) => setTimeout(r, 0)));
    flushEditorReports();
    return (JSON.parse(reports.at(-1)!).root as Node).children!;
  };
  return { editor, insert, stored };
}

const find = (nodes: Node[], type: string): Node | undefined => {
  for (const n of nodes) {
    if (n.type === type) return n;
    const inner = n.children && find(n.children, type);
    if (inner) return inner;
  }
  return undefined;
};

const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
const field = (placeholder: string) => screen.getByPlaceholderText(placeholder) as HTMLInputElement;

describe('Insert Table', () => {
  test.each([
    ['501 rows', '501', '5', true],
    ['0 columns', '5', '0', true],
    ['51 columns', '5', '51', true],
    ['not a number', '2.5', '5', true],
    ['500 by 50', '500', '50', false],
    ['1 by 1', '1', '1', false],
  ])('%s: Confirm disabled is %s', async (_name, rows, columns, disabled) => {
    const { insert } = mount();
    insert({ kind: 'table' });
    expect(screen.getByRole('dialog', { name: 'Insert Table' })).toBeTruthy();
    fireEvent.change(field('# of rows (1-500)'), { target: { value: rows } });
    fireEvent.change(field('# of columns (1-50)'), { target: { value: columns } });
    expect(button('Confirm').disabled).toBe(disabled);
  });

  test('starts at 5 by 5 and inserts a table with a header row and column', async () => {
    const { insert, stored } = mount();
    insert({ kind: 'table' });
    expect(field('# of rows (1-500)').value).toBe('5');
    fireEvent.change(field('# of rows (1-500)'), { target: { value: '3' } });
    fireEvent.change(field('# of columns (1-50)'), { target: { value: '2' } });
    fireEvent.click(button('Confirm'));
    expect(screen.queryByRole('dialog')).toBeNull();
    const table = find(await stored(), 'table')!;
    expect(table.colWidths).toEqual([92, 92]);
    const headers = table.children!.map((row) => row.children!.map((cell) => cell.headerState));
    expect(headers).toEqual([
      [3, 1],
      [2, 0],
      [2, 0],
    ]);
  });

  test('the close button "Close modal" inserts nothing', async () => {
    const { insert, stored } = mount();
    insert({ kind: 'table' });
    fireEvent.click(button('Close modal'));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(find(await stored(), 'table')).toBeUndefined();
  });
});

describe('dialogs that insert objects', () => {
  test('a poll gets its question and two empty options; a blank question keeps Confirm disabled', async () => {
    const { insert, stored } = mount();
    insert({ kind: 'poll' });
    const input = screen.getByRole('dialog', { name: 'Insert Poll' }).querySelector('input')!;
    fireEvent.change(input, { target: { value: '   ' } });
    expect(button('Confirm').disabled).toBe(true);
    fireEvent.change(input, { target: { value: 'Lunch?' } });
    fireEvent.click(button('Confirm'));
    const poll = find(await stored(), 'poll')!;
    expect(poll.question).toBe('Lunch?');
    expect((poll.options as { text: string; uid: string }[]).map((o) => [o.text, /^[a-z]{5}$/.test(o.uid)])).toEqual([
      ['', true],
      ['', true],
    ]);
  });

  test('a column layout gets one column per fr term', async () => {
    const { insert, stored } = mount();
    insert({ kind: 'columns' });
    const select = screen.getByRole('combobox', { name: 'Layout' }) as HTMLSelectElement;
    expect(select.value).toBe('1fr 1fr');
    fireEvent.change(select, { target: { value: '1fr 2fr 1fr' } });
    fireEvent.click(button('Insert'));
    const layout = find(await stored(), 'layout-container')!;
    expect(layout.templateColumns).toBe('1fr 2fr 1fr');
    expect(layout.children!.map((c) => c.type)).toEqual(['layout-item', 'layout-item', 'layout-item']);
  });

  test('an image address and alt text become a picture', async () => {
    const { insert, stored } = mount();
    insert({ kind: 'image' });
    fireEvent.click(button('URL'));
    expect(button('Confirm').disabled).toBe(true);
    fireEvent.change(field('https://example.com/picture.jpg'), { target: { value: 'https://example.com/a.png' } });
    fireEvent.change(field('Random unsplash image'), { target: { value: 'A' } });
    fireEvent.click(button('Confirm'));
    const image = find(await stored(), 'image')!;
    expect([image.src, image.altText, image.maxWidth, image.width, image.showCaption]).toEqual([
      'https://example.com/a.png',
      'A',
      500,
      0,
      false,
    ]);
  });

  test('a block formula from the equation dialog', async () => {
    const { insert, stored } = mount();
    insert({ kind: 'equation' });
    const dialog = screen.getByRole('dialog', { name: 'Insert Equation' });
    const inline = dialog.querySelector('input[type="checkbox"]') as HTMLInputElement;
    expect(inline.checked).toBe(true);
    fireEvent.click(inline);
    fireEvent.change(dialog.querySelector('textarea')!, { target: { value: 'x^2' } });
    fireEvent.click(button('Confirm'));
    const equation = find(await stored(), 'equation')!;
    expect([equation.equation, equation.inline]).toEqual(['x^2', false]);
  });

  test('an embed address is recognised 200 ms after typing stops', async () => {
    const { insert, stored } = mount();
    insert({ kind: 'youtube' });
    expect(screen.getByRole('dialog', { name: 'Embed Youtube Video' })).toBeTruthy();
    const address = screen.getByRole('textbox', { name: 'Address' });
    fireEvent.change(address, { target: { value: 'https://www.youtube.com/watch?v=dQw4w9WgXcQ' } });
    expect(button('Embed').disabled).toBe(true);
    await act(() => new Promise((r) => setTimeout(r, RECOGNITION_PAUSE_MS + 30)));
    expect(button('Embed').disabled).toBe(false);
    fireEvent.change(address, { target: { value: 'https://example.com/watch?x=1' } });
    await act(() => new Promise((r) => setTimeout(r, RECOGNITION_PAUSE_MS + 30)));
    expect(button('Embed').disabled).toBe(true);
    fireEvent.change(address, { target: { value: 'https://youtu.be/dQw4w9WgXcQ' } });
    await act(() => new Promise((r) => setTimeout(r, RECOGNITION_PAUSE_MS + 30)));
    fireEvent.click(button('Embed'));
    expect(find(await stored(), 'youtube')?.videoID).toBe('dQw4w9WgXcQ');
  });
});

describe('objects inserted at once', () => {
  test.each([
    ['horizontal-rule', 'horizontalrule'],
    ['page-break', 'page-break'],
    ['collapsible', 'collapsible-container'],
    ['gif', 'image'],
  ] as const)('%s', async (kind, type) => {
    const { insert, stored } = mount();
    insert({ kind });
    expect(find(await stored(), type)).toBeDefined();
  });

  test('a sticky note is appended yellow at 0, 0', async () => {
    const { insert, stored } = mount();
    insert({ kind: 'sticky' });
    const sticky = (await stored()).at(-1)!;
    expect([sticky.type, sticky.color, sticky.xOffset, sticky.yOffset]).toEqual(['sticky', 'yellow', 0, 0]);
  });

  test('a date stamp is the local midnight of the day', async () => {
    const { insert, stored } = mount();
    insert({ kind: 'date', date: new Date(2025, 2, 5, 14, 30) });
    expect(find(await stored(), 'datetime')?.dateTime).toBe(new Date(2025, 2, 5).toISOString());
  });
});
