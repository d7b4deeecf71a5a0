// The first blocks of a stored document drawn as plain, read-only DOM, with
// the classes and styles the editor gives the same nodes: an editor window
// shows its note with this while the editor's own code is still loading, then
// puts the editor in its place. It loads nothing of the editor framework (it
// is drawn before that has loaded) and reads nodes by the same rules as the
// editor (readDocumentJson).
import { editorTheme, NODE_CLASS } from '../nodes/theme';
import { imageSize } from '../nodes/imageSize';
import { isOutsidePicture } from '../objects/image/outsidePicture';
import { readDocumentJson } from './readStored';
import { CATALOGUE, TEXT_FORMAT_BITS } from './catalogue';

type Json = Record<string, unknown>;

/** Marks the boxes drawn for nodes the preview does not draw; they hold the place of the real view. */
export const PREVIEW_BOX_CLASS = 've-preview-box';

const TEXT_CLASSES = editorTheme.text as Record<string, string>;
const FORMATS = Object.entries(TEXT_FORMAT_BITS) as [string, number][];
const UNDERLINE = TEXT_FORMAT_BITS.underline;
const STRIKETHROUGH = TEXT_FORMAT_BITS.strikethrough;
const CODE = TEXT_FORMAT_BITS.code;
const HIGHLIGHT = TEXT_FORMAT_BITS.highlight;
const SUBSCRIPT = TEXT_FORMAT_BITS.subscript;
const SUPERSCRIPT = TEXT_FORMAT_BITS.superscript;
const BOLD = TEXT_FORMAT_BITS.bold;
const ITALIC = TEXT_FORMAT_BITS.italic;

/**
 * The stored text's first `maxBlocks` top-level blocks, each drawn as the
 * editor draws it; null when the text is no stored document (an empty,
 * legacy or unreadable body is only ever shown by the editor itself).
 */
export function previewBlocks(text: string, maxBlocks: number, doc: Document = document): HTMLElement[] | null {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return null;
  }
  const json = readDocumentJson(parsed);
  if (!json) return null;
  const blocks = (json.root as unknown as Json).children as Json[];
  const draw = new Drawer(doc);
  return blocks.slice(0, maxBlocks).map((block) => draw.block(block));
}

const isList = (node: Json) => node.type === 'list' || node.type === 'task-list';
const kindOf = (node: Json | undefined) => (node ? CATALOGUE[node.type as string]?.kind : undefined);
/** A picture, a reference, a date: drawn inside a line of text. */
const isInlineObject = (node: Json | undefined) => kindOf(node) === 'decorator' || kindOf(node) === 'reference';

class Drawer {
  constructor(private readonly doc: Document) {}

  block(node: Json): HTMLElement {
    // At the top, every node the catalogue holds is a block: the structural
    // rules wrap anything inline in a paragraph before the editor shows it.
    const element = this.node(node, null);
    if (element instanceof this.doc.defaultView!.HTMLElement) return element;
    const p = this.el('p', editorTheme.paragraph as string);
    p.append(element);
    return p;
  }

  private el(tag: string, className?: string): HTMLElement {
    const element = this.doc.createElement(tag);
    if (className) element.className = className;
    return element;
  }

  private node(node: Json, parent: Json | null): Node {
    switch (node.type) {
      case 'paragraph':
        return this.element(node, this.el('p', editorTheme.paragraph as string));
      case 'heading': {
        const tag = /^h[1-6]$/.test(String(node.tag)) ? String(node.tag) : 'h1';
        return this.element(node, this.el(tag, (editorTheme.heading as Record<string, string>)[tag]));
      }
      case 'quote':
        return this.element(node, this.el('blockquote', editorTheme.quote as string));
      case 'list':
      case 'task-list':
        return this.list(node);
      case 'listitem':
        return this.listItem(node, parent);
      case 'code':
        return this.element(node, this.el('code', editorTheme.code as string));
      case 'link':
      case 'autolink':
        // Drawn as a link, never followed from here.
        return this.element(node, this.el('span', editorTheme.link as string));
      case 'mark':
        return this.element(node, this.el('mark', editorTheme.mark as string));
      case 'overflow':
        return this.element(node, this.el('span'));
      case 'code-highlight':
        return this.text(node, (editorTheme.codeHighlight as Record<string, string>)[String(node.highlightType)] ?? null);
      case 'text':
      case 'specialText':
      case 'autocomplete':
        return this.text(node, null);
      case 'hashtag':
        return this.text(node, editorTheme.hashtag as string);
      case 'mention':
        return this.text(node, NODE_CLASS.mention);
      case 'keyword':
        return this.text(node, NODE_CLASS.keyword);
      case 'emoji':
        return this.text(node, typeof node.className === 'string' ? node.className : null, true);
      case 'tab':
        return this.text({ ...node, text: '\t' }, null);
      case 'linebreak':
        return this.doc.createElement('br');
      case 'horizontalrule':
        return this.el('hr', editorTheme.hr as string);
      case 'image':
        return this.image(node);
      default:
        return this.box(parent !== null && isInlineObject(node));
    }
  }

  /** Alignment, indent and children, as the editor sets them on every element. */
  private element(node: Json, element: HTMLElement): HTMLElement {
    const format = typeof node.format === 'string' ? node.format : '';
    if (format && format !== 'left' && format !== 'start') element.style.setProperty('text-align', format);
    const indent = typeof node.indent === 'number' ? node.indent : 0;
    if (indent > 0) element.style.setProperty('padding-inline-start', `calc(${indent} * var(--lexical-indent-base-value, 40px))`);
    const children = (node.children as Json[]) ?? [];
    for (const child of children) element.append(this.node(child, node));
    // The editor ends an empty line, and a line that ends in a line break or
    // an inline object, with a break of its own so that the line keeps its height.
    const last = children[children.length - 1];
    if (!last || last.type === 'linebreak' || isInlineObject(last)) element.append(this.doc.createElement('br'));
    return element;
  }

  private list(node: Json): HTMLElement {
    const lists = editorTheme.list as Record<string, string>;
    const check = node.type === 'task-list' || node.listType === 'check';
    const tag = node.listType === 'number' && node.type !== 'task-list' ? 'ol' : 'ul';
    const element = this.el(tag, [lists[tag], check ? lists.checklist : ''].filter(Boolean).join(' '));
    if (node.type === 'task-list') element.classList.add('ve-task-list');
    if (tag === 'ol' && typeof node.start === 'number' && node.start !== 1) element.setAttribute('start', String(node.start));
    return this.element(node, element);
  }

  private listItem(node: Json, parent: Json | null): HTMLElement {
    const lists = editorTheme.list as Record<string, string> & { nested: { listitem: string } };
    const children = (node.children as Json[]) ?? [];
    const nested = children.length > 0 && children.every(isList);
    const check = !!parent && (parent.type === 'task-list' || parent.listType === 'check');
    const element = this.el('li', lists.listitem);
    if (nested) element.classList.add(lists.nested.listitem);
    else if (check) element.classList.add(node.checked === true ? lists.listitemChecked : lists.listitemUnchecked);
    return this.element(node, element);
  }

  private text(node: Json, className: string | null, replaceClass = false): Node {
    const format = typeof node.format === 'number' ? node.format : 0;
    const inner = this.el(format & BOLD ? 'strong' : format & ITALIC ? 'em' : 'span');
    if (!replaceClass) {
      for (const [name, bit] of FORMATS) {
        if (!(format & bit)) continue;
        if ((bit === UNDERLINE || bit === STRIKETHROUGH) && format & UNDERLINE && format & STRIKETHROUGH) continue;
        if (TEXT_CLASSES[name]) inner.classList.add(TEXT_CLASSES[name]);
      }
      if (format & UNDERLINE && format & STRIKETHROUGH) inner.classList.add(TEXT_CLASSES.underlineStrikethrough);
    }
    if (className) {
      if (replaceClass) inner.className = className;
      else inner.classList.add(className);
    }
    if (typeof node.style === 'string' && node.style) inner.style.cssText = node.style;
    inner.textContent = String(node.text ?? '');
    const outerTag = format & CODE ? 'code' : format & HIGHLIGHT ? 'mark' : format & SUBSCRIPT ? 'sub' : format & SUPERSCRIPT ? 'sup' : null;
    if (!outerTag) return inner;
    const outer = this.el(outerTag);
    outer.append(inner);
    return outer;
  }

  private image(node: Json): HTMLElement {
    const src = typeof node.src === 'string' ? node.src : '';
    const { width, height, maxWidth } = imageSize(node);
    const outer = this.el('span', NODE_CLASS.image);
    const frame = this.el('span', 've-image-frame');
    frame.style.maxWidth = `${maxWidth}px`;
    const box = this.el('span', 've-image-box');
    outer.append(frame);
    frame.append(box);
    // A picture from another server is never fetched on its own: only its place is held.
    if (!src || isOutsidePicture(src)) {
      box.append(this.box(true));
      return outer;
    }
    const img = this.doc.createElement('img');
    img.decoding = 'async';
    img.alt = typeof node.altText === 'string' ? node.altText : '';
    if (width) img.style.width = `${width}px`;
    if (height) img.style.height = `${height}px`;
    img.style.maxWidth = '100%';
    img.src = src;
    box.append(img);
    return outer;
  }

  /** A node the preview does not draw: an empty box where the editor will draw it. */
  private box(inline: boolean): HTMLElement {
    const box = this.el(inline ? 'span' : 'div', PREVIEW_BOX_CLASS);
    box.setAttribute('aria-hidden', 'true');
    return box;
  }
}
