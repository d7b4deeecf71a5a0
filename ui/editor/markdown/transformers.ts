// The markdown patterns the editor understands, both while typing and when a
// document is converted: the framework's own set plus rules, pictures,
// emoji names, inline equations, the tweet tag and tables.
import {
  CHECK_LIST,
  ELEMENT_TRANSFORMERS,
  MULTILINE_ELEMENT_TRANSFORMERS,
  TEXT_FORMAT_TRANSFORMERS,
  TEXT_MATCH_TRANSFORMERS,
  type ElementTransformer,
  type TextMatchTransformer,
  type Transformer,
} from '@lexical/markdown';
import { $createHorizontalRuleNode, $isHorizontalRuleNode, HorizontalRuleNode } from '@lexical/extension';
import {
  $createTableCellNode,
  $createTableNode,
  $createTableRowNode,
  $isTableCellNode,
  $isTableNode,
  $isTableRowNode,
  TableCellHeaderStates,
  TableCellNode,
  TableNode,
  TableRowNode,
} from '@lexical/table';
import { $createParagraphNode, $createTextNode } from 'lexical';
import { $createImageNode, $isImageNode, ImageNode, MARKDOWN_IMAGE_MAX_WIDTH } from '../nodes/ImageNode';
import { $createEquationNode, $isEquationNode, EquationNode } from '../nodes/EquationNode';
import { $createTweetNode, $isTweetNode, TweetNode } from '../nodes/TweetNode';
import { fillColumnWidths } from '../document/columns';
import { emojiForName } from '../transforms/emojiData';

export const HORIZONTAL_RULE: ElementTransformer = {
  dependencies: [HorizontalRuleNode],
  export: (node) => ($isHorizontalRuleNode(node) ? '***' : null),
  regExp: /^(---|\*\*\*|___)\s?$/,
  replace: (parent, _children, _match, isImport) => {
    const rule = $createHorizontalRuleNode();
    if (isImport || parent.getNextSibling() !== null) parent.replace(rule);
    else parent.insertBefore(rule);
    rule.selectNext();
  },
  type: 'element',
};

export const IMAGE: TextMatchTransformer = {
  dependencies: [ImageNode],
  export: (node) => ($isImageNode(node) ? `![${node.getAltText()}](${node.getSrc()})` : null),
  importRegExp: /!(?:\[([^[]*)\])(?:\(([^(]+)\))/,
  regExp: /!(?:\[([^[]*)\])(?:\(([^(]+)\))$/,
  replace: (textNode, match) => {
    const [, altText, src] = match;
    textNode.replace($createImageNode({ altText, src, maxWidth: MARKDOWN_IMAGE_MAX_WIDTH }));
  },
  trigger: ')',
  type: 'text-match',
};

export const EMOJI_NAME: TextMatchTransformer = {
  dependencies: [],
  export: () => null,
  importRegExp: /:([a-z0-9_]+):/,
  regExp: /:([a-z0-9_]+):$/,
  replace: (textNode, [, name]) => {
    const emoji = emojiForName(name);
    // Unknown names (or data not loaded yet) stay as typed.
    if (emoji !== null) textNode.replace($createTextNode(emoji));
  },
  trigger: ':',
  type: 'text-match',
};

export const INLINE_EQUATION: TextMatchTransformer = {
  dependencies: [EquationNode],
  export: (node) => ($isEquationNode(node) && node.isInlineEquation() ? `$${node.getEquation()}$` : null),
  importRegExp: /\$([^$]+?)\$/,
  regExp: /\$([^$]+?)\$$/,
  replace: (textNode, [, tex]) => {
    textNode.replace($createEquationNode(tex, true));
  },
  trigger: '$',
  type: 'text-match',
};

export const TWEET: ElementTransformer = {
  dependencies: [TweetNode],
  export: (node) => ($isTweetNode(node) ? `<tweet id="${node.getId()}" />` : null),
  regExp: /^<tweet id="([^"]+?)"\s?\/>\s?$/,
  replace: (parent, _children, [, id]) => {
    parent.replace($createTweetNode(id));
  },
  type: 'element',
};

const TABLE_ROW = /^\|(.+)\|\s?$/;
const TABLE_DIVIDER = /^(\|\s?:?-+:?\s?)+\|\s?$/;

const cellsOf = (line: string) => line.replace(/^\||\|\s?$/g, '').split('|');

// Cells travel as their plain text: a bar inside a cell would split it.
const $cellText = (cell: TableCellNode) =>
  cell.getChildren().map((block) => block.getTextContent().replace(/[|\n]/g, ' ').trim()).join(' ');

function $makeCell(text: string, header: number): TableCellNode {
  const paragraph = $createParagraphNode();
  if (text.trim()) paragraph.append($createTextNode(text.trim()));
  return $createTableCellNode(header).append(paragraph);
}

export const TABLE: ElementTransformer = {
  dependencies: [TableNode, TableRowNode, TableCellNode],
  export: (node) => {
    if (!$isTableNode(node)) return null;
    const lines: string[] = [];
    node.getChildren().forEach((row, i) => {
      if (!$isTableRowNode(row)) return;
      const cells = row.getChildren().filter($isTableCellNode);
      lines.push(`| ${cells.map($cellText).join(' | ')} |`);
      if (i === 0 && cells.some((c) => (c.getHeaderStyles() & TableCellHeaderStates.ROW) !== 0)) {
        lines.push(`| ${cells.map(() => '---').join(' | ')} |`);
      }
    });
    return lines.join('\n');
  },
  regExp: TABLE_ROW,
  replace: (parent, _children, match) => {
    const previous = parent.getPreviousSibling();
    const line = match[0];
    if (TABLE_DIVIDER.test(line)) {
      // A dashed row makes the row above a header row and goes away.
      if ($isTableNode(previous)) {
        const last = previous.getLastChild();
        if ($isTableRowNode(last)) {
          for (const cell of last.getChildren()) {
            if ($isTableCellNode(cell)) cell.setHeaderStyles(TableCellHeaderStates.ROW, TableCellHeaderStates.ROW);
          }
        }
        parent.remove();
        return;
      }
      return false;
    }
    const texts = cellsOf(line);
    const row = $createTableRowNode();
    texts.forEach((t) => row.append($makeCell(t, TableCellHeaderStates.NO_STATUS)));
    if ($isTableNode(previous)) {
      previous.append(row);
      const columns = Math.max(...previous.getChildren().map((r) => ($isTableRowNode(r) ? r.getChildrenSize() : 0)));
      for (const r of previous.getChildren()) {
        if (!$isTableRowNode(r)) continue;
        while (r.getChildrenSize() < columns) r.append($makeCell('', TableCellHeaderStates.NO_STATUS));
      }
      previous.setColWidths(fillColumnWidths(previous.getColWidths() ?? [], columns));
      parent.remove();
      return;
    }
    const table = $createTableNode().append(row);
    table.setColWidths(fillColumnWidths([], texts.length));
    parent.replace(table);
  },
  triggerOnEnter: true,
  type: 'element',
};

// Order matters: tables before anything a bar could start, images before links.
export const MARKDOWN_TRANSFORMERS: Transformer[] = [
  TABLE,
  HORIZONTAL_RULE,
  TWEET,
  CHECK_LIST,
  ...ELEMENT_TRANSFORMERS,
  ...MULTILINE_ELEMENT_TRANSFORMERS,
  ...TEXT_FORMAT_TRANSFORMERS,
  IMAGE,
  EMOJI_NAME,
  INLINE_EQUATION,
  ...TEXT_MATCH_TRANSFORMERS,
];

