// The editor window's first screen while its editor is still loading: the
// header and the note's first blocks, drawn as plain read-only DOM in the
// window's own frame and laid over the page. The editor is then built under
// it, and once the editor has drawn the same blocks the preview goes, keeping
// the place the user scrolled to. Nothing in it takes the focus or input:
// typing goes nowhere until the editor is there.
import type { LeafType } from '@store/records';
import { previewBlocks } from '../document/preview';
import { FIRST_PART_BLOCKS } from '../editor/firstPart';
import { CONTENT_CLASS, EDITOR_FRAME_CLASS, SCROLL_CLASS, TOOLBAR_CLASS, toolbarRowsHeight } from '../editor/editorFrame';
import { editorHeaderTint } from './headerTint';
import {
  HEADER_CLASS,
  TITLE_CLASS,
  TITLE_PLACEHOLDER,
  TYPE_PLACEHOLDER,
  TYPE_TRIGGER_CLASS,
  WINDOW_CLASS,
} from './windowStyle';

export interface NotePreviewInput {
  title: string;
  typeId: string;
  leafTypes: readonly LeafType[];
  /** The leaf's stored body. */
  document: string;
}

export interface NotePreview {
  /** Takes the preview away; the editor's scroll area (when given) takes over its scroll position. */
  remove(editorScroller?: Element | null): void;
}

const el = (tag: string, className: string) => {
  const element = document.createElement(tag);
  element.className = className;
  return element;
};

/**
 * Draws the preview over `parent` (the page's body). Null, with nothing
 * drawn, when the body is no stored document: the editor alone knows how
 * to show an old or unreadable body.
 */
export function showNotePreview(input: NotePreviewInput, parent: HTMLElement = document.body): NotePreview | null {
  const blocks = previewBlocks(input.document, FIRST_PART_BLOCKS);
  if (!blocks) return null;

  const frame = el('div', `${WINDOW_CLASS} fixed inset-0 z-50`);
  frame.dataset.notePreview = 'true';
  // A picture of the page, not the page: the editor under it is what
  // assistive technology and tests see.
  frame.setAttribute('aria-hidden', 'true');

  const header = el('header', HEADER_CLASS);
  header.style.background = editorHeaderTint(input.leafTypes, input.typeId);
  const type = el('div', TYPE_TRIGGER_CLASS);
  const typeName = input.leafTypes.find((t) => t.id === input.typeId)?.name;
  if (typeName === undefined) type.dataset.placeholder = '';
  const name = document.createElement('span');
  name.textContent = typeName ?? TYPE_PLACEHOLDER;
  type.append(name, chevron());
  // An input, so that it lines up with the real one; it can never hold the
  // focus (a click lands on the header behind it).
  const title = el('input', `${TITLE_CLASS} pointer-events-none`) as HTMLInputElement;
  title.readOnly = true;
  title.tabIndex = -1;
  title.placeholder = TITLE_PLACEHOLDER;
  title.value = input.title;
  header.append(type, title);

  const editor = el('div', `${EDITOR_FRAME_CLASS} min-h-0 flex-1`);
  const toolbar = el('div', TOOLBAR_CLASS);
  const rows = el('span', '');
  rows.style.height = `${toolbarRowsHeight(parent.clientWidth || window.innerWidth)}px`;
  toolbar.append(rows);
  const scroller = el('div', SCROLL_CLASS);
  const content = el('div', CONTENT_CLASS);
  content.dataset.testid = 'note-preview';
  content.append(...blocks);
  scroller.append(content);
  editor.append(toolbar, scroller);
  frame.append(header, editor);
  parent.append(frame);

  return {
    remove(editorScroller) {
      if (!frame.isConnected) return;
      if (editorScroller && scroller.scrollTop > 0) editorScroller.scrollTop = scroller.scrollTop;
      frame.remove();
    },
  };
}

/** The type control's down arrow, the size the real one draws. */
function chevron(): SVGElement {
  const ns = 'http://www.w3.org/2000/svg';
  const svg = document.createElementNS(ns, 'svg');
  for (const [k, v] of Object.entries({ width: '14', height: '14', viewBox: '0 0 24 24', fill: 'none', stroke: 'currentColor' }))
    svg.setAttribute(k, v);
  svg.setAttribute('class', 'text-gray-500');
  svg.setAttribute('stroke-width', '2');
  svg.setAttribute('stroke-linecap', 'round');
  svg.setAttribute('stroke-linejoin', 'round');
  const path = document.createElementNS(ns, 'path');
  path.setAttribute('d', 'm6 9 6 6 6-6');
  svg.append(path);
  return svg;
}
