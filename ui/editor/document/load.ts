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
  const parsed = parseJson(text);
  if (parsed.ok && isObject(parsed.value)) {
    const json = readDocumentJson(parsed.value);
    if (json && $setStoredDocument(editor, json, tag)) return 'document';
  }
  if (parsed.ok && parsed.value !== null && typeof parsed.value === 'object') {
    editor.update(() => $showUnreadableBody(parsed.value), { discrete: true, tag });
    return 'unreadable';
  }
  editor.update(() => $importLegacyBody(editor, text), { discrete: true, tag });
  return 'converted';
}

function $setStoredDocument(editor: LexicalEditor, json: SerializedEditorState, tag?: string): boolean {
  // The stored tree replaces the content in one update that skips the node
  // transforms: a stored document is shown as stored (no transform may
  // reshape it only because it was opened), and on a large document the
  // transforms' pass over every node costs more than building it.
  let fits = true;
  editor.update(
    () => {
      $setSelection(null);
      const root = $getRoot();
      root.clear();
      try {
        // The root's own import fills the existing root with the children.
        $parseSerializedNode(json.root);
      } catch {
        // Every type is known but the tree does not fit together.
        fits = false;
        root.clear();
        root.append($createParagraphNode());
      }
    },
    { discrete: true, skipTransforms: true, tag },
  );
  if (!fits) return false;
  // Repairs run as an update of their own and only when needed: an update
  // touches only the nodes it changes, so the framework's transforms do not
  // reshape the rest of the stored tree.
  if (editor.getEditorState().read($needsStructuralRepair)) {
    editor.update(() => $applyStructuralRules(), { discrete: true, tag });
  }
  return true;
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
