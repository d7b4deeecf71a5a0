// Turning the blocks under the selection into another kind: the one rule the
// toolbar, the keyboard shortcuts and the slash menu share.
import {
  $createParagraphNode,
  $getSelection,
  $isRangeSelection,
  $isElementNode,
  type LexicalEditor,
} from 'lexical';
import { $setBlocksType } from '@lexical/selection';
import { $createHeadingNode, $createQuoteNode } from '@lexical/rich-text';
import { $createCodeNode } from '@lexical/code';
import {
  INSERT_CHECK_LIST_COMMAND,
  INSERT_ORDERED_LIST_COMMAND,
  INSERT_UNORDERED_LIST_COMMAND,
  REMOVE_LIST_COMMAND,
  $createListItemNode,
  $isListNode,
} from '@lexical/list';
import { $insertNodeToNearestRoot } from '@lexical/utils';
import { $blockFormatOf, type BlockFormat } from '../toolbar/blockFormats';
import { $codeChildren } from './codeText';
import { $createTaskListNode } from '../nodes/TaskListNode';

const LIST_COMMANDS = {
  bullet: INSERT_UNORDERED_LIST_COMMAND,
  number: INSERT_ORDERED_LIST_COMMAND,
  check: INSERT_CHECK_LIST_COMMAND,
} as const;

/** The block format under the caret, read from the current state. */
export function currentBlockFormat(editor: LexicalEditor): BlockFormat | null {
  return editor.read(() => {
    const selection = $getSelection();
    return $isRangeSelection(selection) ? $blockFormatOf(selection.anchor.getNode()) : null;
  });
}

/**
 * Paragraph, heading, quote and code turn every touched block into that kind
 * (doing nothing when the caret's block is already that kind, paragraphs
 * excepted); a list kind wraps the blocks, or unwraps when already that list.
 */
export function formatBlock(editor: LexicalEditor, format: BlockFormat): void {
  const current = currentBlockFormat(editor);
  if (current === null) return;
  if (format === 'bullet' || format === 'number' || format === 'check') {
    if (current === format) editor.dispatchCommand(REMOVE_LIST_COMMAND, undefined);
    else editor.dispatchCommand(LIST_COMMANDS[format], undefined);
    return;
  }
  if (format === current && format !== 'paragraph') return;
  if (current === 'bullet' || current === 'number' || current === 'check') {
    editor.dispatchCommand(REMOVE_LIST_COMMAND, undefined);
  }
  editor.update(() => {
    const selection = $getSelection();
    if (!$isRangeSelection(selection)) return;
    $setBlocksType(selection, () => {
      switch (format) {
        case 'h1':
        case 'h2':
        case 'h3':
        case 'h4':
        case 'h5':
        case 'h6':
          return $createHeadingNode(format);
        case 'quote':
          return $createQuoteNode();
        case 'code':
          return $createCodeNode();
        default:
          return $createParagraphNode();
      }
    });
  });
}

/** A code block holding the selected text in place of the selection, or the caret's block made code. */
export function insertCodeBlock(editor: LexicalEditor): void {
  let handled = false;
  editor.update(() => {
    const selection = $getSelection();
    if (!$isRangeSelection(selection) || selection.isCollapsed()) return;
    const text = selection.getTextContent();
    selection.removeText();
    const code = $createCodeNode();
    code.append(...$codeChildren(text));
    $insertNodeToNearestRoot(code);
    code.selectEnd();
    handled = true;
  });
  if (!handled) formatBlock(editor, 'code');
}

/** The block holding the caret becomes a task list with one item holding the block's children. */
export function insertTaskList(editor: LexicalEditor): void {
  editor.update(() => {
    const selection = $getSelection();
    if (!$isRangeSelection(selection)) return;
    const anchor = selection.anchor.getNode();
    const block = anchor.getKey() === 'root' ? null : anchor.getTopLevelElement();
    if (!$isElementNode(block)) return;
    const list = $createTaskListNode();
    if ($isListNode(block)) {
      // A list keeps its items; only its kind changes.
      list.append(...block.getChildren());
      block.replace(list);
      list.selectEnd();
      return;
    }
    const item = $createListItemNode(false);
    item.append(...block.getChildren());
    block.replace(list.append(item));
    item.selectEnd();
  });
}
