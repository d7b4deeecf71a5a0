// The slash menu's commands in menu order, and the filter that picks the
// ones a query asks for (table sizes first).
import type { JSX } from 'react';
import { FORMAT_ELEMENT_COMMAND, type ElementFormatType, type LexicalEditor } from 'lexical';
import { INSERT_TABLE_COMMAND } from '@lexical/table';
import {
  AlignCenter, AlignJustify, AlignLeft, AlignRight, Calendar, CheckSquare, ChevronRight, Code, Columns3, FilePlus,
  Heading1, Heading2, Heading3, Image, Link2, List, ListChecks, ListOrdered, Minus, PenTool, Pilcrow, Quote,
  ScissorsLineDashed, Sigma, Smile, Table, Vote, Frame, AtSign, Video,
} from 'lucide-react';
import { EditorMenuOption } from '../menu/EditorMenu';
import { formatBlock, insertCodeBlock, insertTaskList } from '../commands/blockFormat';
import { INSERT_OBJECT_COMMAND, type InsertObjectRequest } from '../insert/insertObject';
import { OPEN_REFERENCE_SEARCH_COMMAND } from '../insert/referenceSearch';
import { tableEntryTitle, tableSizesFor } from './slashQuery';

export interface SlashContext {
  editor: LexicalEditor;
  /** Present only where a new leaf can be made (a host callback and a leaf type). */
  openNewNote?: () => void;
}

interface Entry {
  title: string;
  keywords: string[];
  icon: JSX.Element;
  run: (ctx: SlashContext) => void;
  when?: (ctx: SlashContext) => boolean;
}

const ask = (request: InsertObjectRequest) => (ctx: SlashContext) => void ctx.editor.dispatchCommand(INSERT_OBJECT_COMMAND, request);

const dayFromToday = (days: number) => {
  const d = new Date();
  return new Date(d.getFullYear(), d.getMonth(), d.getDate() + days);
};

const align = (side: ElementFormatType, icon: JSX.Element): Entry => ({
  title: `Align ${side}`,
  keywords: ['align', 'justify', side],
  icon,
  run: ({ editor }) => void editor.dispatchCommand(FORMAT_ELEMENT_COMMAND, side),
});

const S = 16;
const ENTRIES: Entry[] = [
  { title: 'New Note', keywords: ['new', 'leaf', 'note', 'create'], icon: <FilePlus size={S} />, run: (c) => c.openNewNote?.(), when: (c) => !!c.openNewNote },
  { title: 'Reference Note', keywords: ['ref', 'reference', 'link', 'note'], icon: <Link2 size={S} />, run: ({ editor }) => void editor.dispatchCommand(OPEN_REFERENCE_SEARCH_COMMAND, undefined) },
  { title: 'Paragraph', keywords: ['normal', 'paragraph', 'p', 'text'], icon: <Pilcrow size={S} />, run: ({ editor }) => formatBlock(editor, 'paragraph') },
  { title: 'Heading 1', keywords: ['heading', 'header', 'h1'], icon: <Heading1 size={S} />, run: ({ editor }) => formatBlock(editor, 'h1') },
  { title: 'Heading 2', keywords: ['heading', 'header', 'h2'], icon: <Heading2 size={S} />, run: ({ editor }) => formatBlock(editor, 'h2') },
  { title: 'Heading 3', keywords: ['heading', 'header', 'h3'], icon: <Heading3 size={S} />, run: ({ editor }) => formatBlock(editor, 'h3') },
  { title: 'Table', keywords: ['table', 'grid', 'spreadsheet', 'rows', 'columns'], icon: <Table size={S} />, run: ask({ kind: 'table' }) },
  { title: 'Numbered List', keywords: ['numbered list', 'ordered list', 'ol'], icon: <ListOrdered size={S} />, run: ({ editor }) => formatBlock(editor, 'number') },
  { title: 'Bulleted List', keywords: ['bulleted list', 'unordered list', 'ul'], icon: <List size={S} />, run: ({ editor }) => formatBlock(editor, 'bullet') },
  { title: 'Check List', keywords: ['check list', 'todo list', 'checkbox'], icon: <CheckSquare size={S} />, run: ({ editor }) => formatBlock(editor, 'check') },
  { title: 'Task List', keywords: ['task list', 'strikethrough', 'done', 'todo'], icon: <ListChecks size={S} />, run: ({ editor }) => insertTaskList(editor) },
  { title: 'Quote', keywords: ['block quote'], icon: <Quote size={S} />, run: ({ editor }) => formatBlock(editor, 'quote') },
  { title: 'Code', keywords: ['javascript', 'python', 'js', 'codeblock'], icon: <Code size={S} />, run: ({ editor }) => insertCodeBlock(editor) },
  { title: 'Divider', keywords: ['horizontal rule', 'divider', 'hr'], icon: <Minus size={S} />, run: ask({ kind: 'horizontal-rule' }) },
  { title: 'Page Break', keywords: ['page break', 'divider'], icon: <ScissorsLineDashed size={S} />, run: ask({ kind: 'page-break' }) },
  { title: 'Whiteboard', keywords: ['whiteboard', 'diagram', 'drawing'], icon: <PenTool size={S} />, run: ask({ kind: 'whiteboard' }) },
  { title: 'Poll', keywords: ['poll', 'vote'], icon: <Vote size={S} />, run: ask({ kind: 'poll' }) },
  { title: 'Embed X(Tweet)', keywords: ['tweet', 'twitter', 'x', 'embed'], icon: <AtSign size={S} />, run: ask({ kind: 'tweet' }) },
  { title: 'Embed Youtube Video', keywords: ['youtube', 'video', 'embed'], icon: <Video size={S} />, run: ask({ kind: 'youtube' }) },
  { title: 'Embed Figma Document', keywords: ['figma', 'figma.com', 'mock-up', 'embed'], icon: <Frame size={S} />, run: ask({ kind: 'figma' }) },
  { title: 'Date', keywords: ['date', 'calendar', 'time'], icon: <Calendar size={S} />, run: (c) => ask({ kind: 'date', date: dayFromToday(0) })(c) },
  { title: 'Today', keywords: ['date', 'calendar', 'time', 'today'], icon: <Calendar size={S} />, run: (c) => ask({ kind: 'date', date: dayFromToday(0) })(c) },
  { title: 'Tomorrow', keywords: ['date', 'calendar', 'time', 'tomorrow'], icon: <Calendar size={S} />, run: (c) => ask({ kind: 'date', date: dayFromToday(1) })(c) },
  { title: 'Yesterday', keywords: ['date', 'calendar', 'time', 'yesterday'], icon: <Calendar size={S} />, run: (c) => ask({ kind: 'date', date: dayFromToday(-1) })(c) },
  { title: 'Equation', keywords: ['equation', 'latex', 'math'], icon: <Sigma size={S} />, run: ask({ kind: 'equation' }) },
  { title: 'GIF', keywords: ['gif', 'animate', 'image', 'file'], icon: <Smile size={S} />, run: ask({ kind: 'gif' }) },
  { title: 'Image', keywords: ['image', 'photo', 'picture', 'file'], icon: <Image size={S} />, run: ask({ kind: 'image' }) },
  { title: 'Collapsible', keywords: ['collapse', 'collapsible', 'toggle'], icon: <ChevronRight size={S} />, run: ask({ kind: 'collapsible' }) },
  { title: 'Columns Layout', keywords: ['columns', 'layout', 'grid'], icon: <Columns3 size={S} />, run: ask({ kind: 'columns' }) },
  align('left', <AlignLeft size={S} />),
  align('center', <AlignCenter size={S} />),
  align('right', <AlignRight size={S} />),
  align('justify', <AlignJustify size={S} />),
];

/** Every command title, in menu order, for the given context. */
export const slashTitles = (ctx: SlashContext) => ENTRIES.filter((e) => !e.when || e.when(ctx)).map((e) => e.title);

export function slashOptions(query: string, ctx: SlashContext): EditorMenuOption[] {
  const tables = tableSizesFor(query).map(
    (size) =>
      new EditorMenuOption(tableEntryTitle(size), {
        icon: <Table size={S} />,
        run: () =>
          void ctx.editor.dispatchCommand(INSERT_TABLE_COMMAND, {
            rows: String(size.rows),
            columns: String(size.columns),
            includeHeaders: { rows: true, columns: true },
          }),
      }),
  );
  const q = query.toLowerCase();
  const commands = ENTRIES.filter((e) => !e.when || e.when(ctx))
    .filter((e) => q === '' || e.title.toLowerCase().includes(q) || e.keywords.some((k) => k.toLowerCase().includes(q)))
    .map((e) => new EditorMenuOption(e.title, { icon: e.icon, keywords: e.keywords, run: () => e.run(ctx) }));
  return [...tables, ...commands];
}
