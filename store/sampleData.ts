// What an empty database is given so a first start is not a blank window.
import type { Branch, Tag, WholeLeaf } from './records';

const DAY_MS = 24 * 60 * 60 * 1000;

export const SAMPLE_TAGS: readonly Tag[] = Object.freeze([
  { id: 'tag-1', name: 'Important' },
  { id: 'tag-2', name: 'Personal' },
  { id: 'tag-3', name: 'Work' },
  { id: 'tag-4', name: 'Urgent' },
  { id: 'tag-5', name: 'Follow-up' },
]);

type TextNode = { type: 'text'; text: string; format?: number };
type Block = { type: 'heading'; tag: 'h1' | 'h2'; children: TextNode[] } | { type: 'paragraph'; children: TextNode[] };

const bold = (text: string): TextNode => ({ type: 'text', text, format: 1 });
const plain = (text: string): TextNode => ({ type: 'text', text });
const h1 = (text: string): Block => ({ type: 'heading', tag: 'h1', children: [bold(text)] });
const h2 = (text: string): Block => ({ type: 'heading', tag: 'h2', children: [bold(text)] });
const p = (...children: (TextNode | string)[]): Block => ({
  type: 'paragraph',
  children: children.map((c) => (typeof c === 'string' ? plain(c) : c)),
});

function documentText(blocks: Block[]): string {
  return JSON.stringify({ root: { children: blocks, type: 'root' } });
}

export const WELCOME_DOCUMENT = documentText([
  h1('Welcome to Vantrel!'),
  p("Vantrel is a modern note-taking application with a tree-inspired structure. Here's how to get started:"),
  h2('Branches & Leafs'),
  p('• ', bold('Branches'), ' are your main organizational units (like projects or clients)'),
  p('• ', bold('Leafs'), ' are individual notes within each branch'),
  p('• Create new branches using the + button in the sidebar'),
  p("• Add leafs with the '+ Leaf' button"),
  h2('Key Features'),
  p('✓ Rich text editing with images and formatting'),
  p('✓ Advanced search with filters (#tags, @branches, type:, status:)'),
  p('✓ Dashboard view with follow-up tracking'),
  p('✓ Dark mode support'),
  p('✓ Local SQLite storage (your data stays on your device)'),
  p('✓ Import/Export for backup and sharing'),
]);

export const SUPPORT_DOCUMENT = documentText([
  h1('Thank you for using Vantrel!'),
  p('Vantrel is built by a small team in their spare hours, and every bit of support makes a difference.'),
  h2('Ways to help'),
  p('• Tell a friend or colleague who keeps their notes in too many places'),
  p('• Send us your ideas and the rough edges you run into'),
  p('Happy note-taking!'),
]);

function sampleLeaf(
  now: Date,
  fields: Pick<WholeLeaf, 'id' | 'title' | 'typeId' | 'priority' | 'notes'> & { inDays: number; comment: [string, string] },
): WholeLeaf {
  return {
    id: fields.id,
    title: fields.title,
    notes: fields.notes,
    createdAt: now,
    updatedAt: now,
    status: 'none',
    typeId: fields.typeId,
    tags: [{ ...SAMPLE_TAGS[0] }],
    followUpDate: new Date(now.getTime() + fields.inDays * DAY_MS),
    followUpContact: 'Morgan Ashdale',
    priority: fields.priority,
    comments: [{ id: fields.comment[0], text: fields.comment[1], timestamp: now }],
  };
}

/** A branch whose leafs come with their notes and comments, to be written as they are. */
export type SampleBranch = Omit<Branch, 'leafs'> & { leafs: WholeLeaf[] };

/** The sample branches; times are taken from `now`, the moment the window started. */
export function sampleBranches(now: Date): SampleBranch[] {
  return [
    {
      id: 'client-1',
      name: 'Getting Started',
      leafs: [
        sampleLeaf(now, {
          id: 'item-1',
          title: 'Welcome to Vantrel v1.0.0',
          typeId: 'type-4',
          priority: 'high',
          notes: WELCOME_DOCUMENT,
          inDays: 7,
          comment: ['comment-1', 'Double-click any leaf to open the full-screen editor!'],
        }),
        sampleLeaf(now, {
          id: 'item-2',
          title: 'Support Vantrel',
          typeId: 'type-1',
          priority: 'medium',
          notes: SUPPORT_DOCUMENT,
          inDays: 30,
          comment: ['comment-2', 'Every contribution helps keep Vantrel growing!'],
        }),
      ],
    },
    { id: 'client-2', name: 'Personal', leafs: [] },
    { id: 'client-3', name: 'Work', leafs: [] },
  ];
}
