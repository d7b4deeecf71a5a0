import {
  $isTextNode,
  type DOMConversion,
  type DOMConversionMap,
  type DOMConversionOutput,
  type DOMExportOutput,
  type HTMLConfig,
  type LexicalEditor,
  type LexicalNode,
  ParagraphNode,
  TextNode,
} from 'lexical';
import { $generateHtmlFromNodes, $generateNodesFromDOM } from '@lexical/html';

// --- Styles taken over from pasted HTML ----------------------------------

const RGB = /^rgb\(\s*\d+\s*,\s*\d+\s*,\s*\d+\s*\)$/;

function fontSizePx(value: string): number | null {
  const match = /^(\d+(?:\.\d+)?)(px|pt)$/.exec(value.trim());
  if (!match) return null;
  const n = Number(match[1]);
  return match[2] === 'pt' ? Math.round((4 * n) / 3) : n;
}

/**
 * The inline styles of an HTML element that text keeps: a font size between
 * 8 and 72 px (not the 15 px body default), a background colour other than
 * white and a text colour other than black, each only in the rgb form.
 */
export function takenOverStyles(element: HTMLElement): Array<[string, string]> {
  const styles: Array<[string, string]> = [];
  const size = fontSizePx(element.style.fontSize);
  if (size !== null && size >= 8 && size <= 72 && size !== 15) styles.push(['font-size', `${size}px`]);
  const background = element.style.backgroundColor;
  if (RGB.test(background) && background !== 'rgb(255, 255, 255)') styles.push(['background-color', background]);
  const color = element.style.color;
  if (RGB.test(color) && color !== 'rgb(0, 0, 0)') styles.push(['color', color]);
  return styles;
}

function withStyles(style: string, extra: Array<[string, string]>): string {
  let out = style;
  for (const [name, value] of extra) {
    // An inner element's value wins over the one of an element around it.
    if (new RegExp(`(^|;)\\s*${name}\\s*:`).test(out)) continue;
    out += `${name}: ${value};`;
  }
  return out;
}

const OWN_ATTRIBUTE = /^data-(vantrel-|rich-links$|lexical-)/;

function isProgramElement(element: HTMLElement): boolean {
  return Array.from(element.attributes).some((a) => OWN_ATTRIBUTE.test(a.name));
}

const STYLED_TAGS = ['b', 'code', 'em', 'i', 'mark', 's', 'span', 'strong', 'sub', 'sup', 'u'] as const;

function styledConversion(tag: string) {
  return (element: HTMLElement): DOMConversion | null => {
    if (isProgramElement(element)) return null;
    const base = (TextNode.importDOM?.() as DOMConversionMap | null)?.[tag]?.(element);
    const styles = takenOverStyles(element);
    if (!base || styles.length === 0) return null;
    return {
      priority: 1,
      conversion: (el: HTMLElement): DOMConversionOutput | null => {
        const output = base.conversion(el);
        const forChild = output?.forChild;
        return {
          ...output,
          node: output?.node ?? null,
          forChild: (node: LexicalNode, parent) => {
            const next = forChild ? forChild(node, parent) : node;
            if ($isTextNode(next)) next.setStyle(withStyles(next.getStyle(), styles));
            return next;
          },
        };
      },
    };
  };
}

// --- Paragraphs holding blocks --------------------------------------------

const BLOCK_TAGS = new Set([
  'ADDRESS', 'ARTICLE', 'ASIDE', 'BLOCKQUOTE', 'DETAILS', 'DIV', 'DL', 'FIELDSET', 'FIGCAPTION', 'FIGURE',
  'FOOTER', 'FORM', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'HEADER', 'HR', 'IFRAME', 'LI', 'MAIN', 'NAV', 'OL',
  'P', 'PRE', 'SECTION', 'SUMMARY', 'TABLE', 'UL',
]);

/** A `p` cannot hold block elements in HTML, so such a paragraph goes out as a `div`. */
function exportParagraph(editor: LexicalEditor, node: LexicalNode): DOMExportOutput {
  const output = (node as ParagraphNode).exportDOM(editor);
  return {
    ...output,
    after: (generated) => {
      const element = output.after ? output.after(generated) : generated;
      if (!(element instanceof HTMLElement) || element.tagName !== 'P') return element;
      if (!Array.from(element.querySelectorAll('*')).some((e) => BLOCK_TAGS.has(e.tagName))) return element;
      const div = element.ownerDocument.createElement('div');
      for (const attribute of Array.from(element.attributes)) div.setAttribute(attribute.name, attribute.value);
      div.setAttribute('role', 'paragraph');
      div.append(...Array.from(element.childNodes));
      return div;
    },
  };
}

/** HTML settings for every editor that holds leaf documents. */
export const EDITOR_HTML_CONFIG: HTMLConfig = {
  import: Object.fromEntries(STYLED_TAGS.map((tag) => [tag, styledConversion(tag)])),
  export: new Map([[ParagraphNode, exportParagraph]]),
};

// --- Whole documents --------------------------------------------------------

/** The document (or the current selection, when given one) as HTML. */
export function $documentToHtml(editor: LexicalEditor): string {
  return $generateHtmlFromNodes(editor, null);
}

/** Nodes made from an HTML text by the interchange rules of the registered nodes. */
export function $nodesFromHtml(editor: LexicalEditor, html: string): LexicalNode[] {
  const dom = new DOMParser().parseFromString(html, 'text/html');
  return $generateNodesFromDOM(editor, dom);
}
