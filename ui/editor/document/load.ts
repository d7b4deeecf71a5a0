import {
  $createParagraphNode,
  $createTextNode,
  $getRoot,
  $isDecoratorNode,
  $isElementNode,
  $isTextNode,
  $parseSerializedNode,
  $setSelection,
  type LexicalEditor,
  type LexicalNode,
  type SerializedEditorState,
  type SerializedLexicalNode,
} from 'lexical';
import { $nodesFromHtml } from './html';
import { $applyStructuralRules, $needsStructuralRepair } from './structure';
import { readDocumentJson } from './readStored';

type Json = Record<string, unknown>;

const isObject = (v: unknown): v is Json => !!v && typeof v === 'object' && !Array.isArray(v);

/**
 * How a stored body was shown:
 * - "document": it is a document of the catalogue and is shown as stored;
 * - "converted": it was empty, plain text or HTML and was converted, so the
 *   editor's echo differs from it and is stored at the next save;
 * - "unreadable": it is JSON but no document the editor knows (an unknown
 *   node type, a broken tree). Its text is shown as plain paragraphs so that
 *   nothing turns into garbage; the host must not store the echo of this
 *   view, only a document the user has really edited.
 */
export type BodyKind = 'document' | 'converted' | 'unreadable';

function parseJson(text: string): { ok: true; value: unknown } | { ok: false } {
  try {
    return { ok: true, value: JSON.parse(text) };
  } catch {
    return { ok: false };
  }
}

/**
 * Shows a stored body in the editor by the reading rules and says which
 * rule applied. The content is replaced at once (a discrete update), the
 * structural rules are applied, and the editor's update listeners see the
 * change as usual; `tag` goes with that update.
 */
export function loadDocument(editor: LexicalEditor, text: string, tag?: string): BodyKind {
  const build = new DocumentBuild(editor, text, tag);
  build.appendNext(Infinity);
  return build.kind;
}

/**
 * Builds a body in the editor, a stored document if need be in parts: the
 * first `appendNext` replaces the content with the document's first blocks,
 * each later one appends the next blocks, until `done`. Every part is an
 * update of its own with `tag`. Until the build is done the editor holds only
 * the start of the document and `kind` may still change (a later part that
 * does not fit shows the whole body as unreadable).
 */
export class DocumentBuild {
  kind: BodyKind = 'document';
  private blocks: unknown[] | null = null;
  private next = 0;
  private json: SerializedEditorState | null = null;
  private parsed: { ok: true; value: unknown } | { ok: false };
  private finished = false;

  constructor(
    private readonly editor: LexicalEditor,
    private readonly text: string,
    private readonly tag?: string,
  ) {
    this.parsed = parseJson(text);
    if (this.parsed.ok && isObject(this.parsed.value)) {
      this.json = readDocumentJson(this.parsed.value);
      const children = this.json && (this.json.root as unknown as Json).children;
      if (Array.isArray(children)) this.blocks = children;
      else this.json = null;
    }
  }

  /** Top-level blocks of a stored document (0 for any other body). */
  get blockCount(): number {
    return this.blocks?.length ?? 0;
  }

  get done(): boolean {
    return this.finished;
  }

  /** Builds up to `count` more top-level blocks (the first call replaces the content). */
  appendNext(count: number): void {
    if (this.finished) return;
    if (!this.json || !this.blocks) {
      this.showOtherBody();
      return;
    }
    const first = this.next === 0;
    const end = Math.min(this.blocks.length, this.next + Math.max(1, count));
    const part = this.blocks.slice(this.next, end);
    this.next = end;
    if (!this.appendStored(first, part)) {
      this.showOtherBody();
      return;
    }
    if (end < this.blocks.length) return;
    this.finished = true;
    // Repairs run as an update of their own and only when needed: an update
    // touches only the nodes it changes, so the framework's transforms do not
    // reshape the rest of the stored tree.
    if (this.editor.getEditorState().read($needsStructuralRepair)) {
      this.editor.update(() => $applyStructuralRules(), { discrete: true, tag: this.tag });
    }
  }

  private appendStored(first: boolean, part: unknown[]): boolean {
    // The stored tree is built in updates that skip the node transforms: a
    // stored document is shown as stored (no transform may reshape it only
    // because it was opened), and on a large document the transforms' pass
    // over every node costs more than building it.
    let fits = true;
    const json = this.json!;
    this.editor.update(
      () => {
        const root = $getRoot();
        try {
          if (first) {
            $setSelection(null);
            root.clear();
            // The root's own import fills the existing root with the children.
            $parseSerializedNode({ ...json.root, children: part } as typeof json.root);
          } else {
            for (const block of part) root.append($parseSerializedNode(block as SerializedLexicalNode));
          }
        } catch {
          // Every type is known but the tree does not fit together.
          fits = false;
          root.clear();
          root.append($createParagraphNode());
        }
      },
      { discrete: true, skipTransforms: true, tag: this.tag },
    );
    return fits;
  }

  /** Not a document of the catalogue: shown in one update by the other reading rules. */
  private showOtherBody(): void {
    this.finished = true;
    const parsed = this.parsed;
    if (parsed.ok && parsed.value !== null && typeof parsed.value === 'object') {
      this.kind = 'unreadable';
      this.editor.update(() => $showUnreadableBody(parsed.value), { discrete: true, tag: this.tag });
      return;
    }
    this.kind = 'converted';
    this.editor.update(() => $importLegacyBody(this.editor, this.text), { discrete: true, tag: this.tag });
  }
}

/** The JSON laid out one value per line, each line a paragraph. */
export function $showUnreadableBody(value: unknown): void {
  const root = $getRoot();
  root.clear();
  for (const line of JSON.stringify(value, null, 2).split('\n')) {
    const paragraph = $createParagraphNode();
    if (line) paragraph.append($createTextNode(line));
    root.append(paragraph);
  }
}

const isInlineNode = (node: LexicalNode) =>
  $isTextNode(node) || ($isElementNode(node) && node.isInline()) || ($isDecoratorNode(node) && node.isInline()) ||
  node.getType() === 'linebreak';

/** Reading an empty, plain-text or HTML body: the HTML rule. */
export function $importLegacyBody(editor: LexicalEditor, text: string): void {
  const root = $getRoot();
  let nodes: LexicalNode[];
  try {
    nodes = text.trim() === '' ? [] : $nodesFromHtml(editor, text);
  } catch (error) {
    console.error('Failed to import HTML', error);
    root.clear();
    root.append($createParagraphNode());
    return;
  }
  root.clear();
  let pending: ReturnType<typeof $createParagraphNode> | null = null;
  for (const node of nodes) {
    if ($isTextNode(node)) {
      pending = null;
      if (node.getTextContent().trim() === '') continue;
      root.append($createParagraphNode().append(node));
    } else if (isInlineNode(node)) {
      // Other inline pieces at the top keep together in one paragraph.
      if (!pending) {
        pending = $createParagraphNode();
        root.append(pending);
      }
      pending.append(node);
    } else {
      pending = null;
      root.append(node);
    }
  }
  if (root.getChildrenSize() === 0) root.append($createParagraphNode());
  $applyStructuralRules();
}
