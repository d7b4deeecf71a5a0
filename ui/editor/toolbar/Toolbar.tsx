// The basic toolbar: undo and redo, the block format, bold, italic, underline.
import { useEffect, useState } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import {
  $createParagraphNode,
  $getSelection,
  $isRangeSelection,
  CAN_REDO_COMMAND,
  CAN_UNDO_COMMAND,
  COMMAND_PRIORITY_LOW,
  FORMAT_TEXT_COMMAND,
  REDO_COMMAND,
  UNDO_COMMAND,
  type TextFormatType,
} from 'lexical';
import { mergeRegister } from '@lexical/utils';
import { $setBlocksType } from '@lexical/selection';
import { $createHeadingNode, $createQuoteNode } from '@lexical/rich-text';
import { $createCodeNode } from '@lexical/code';
import {
  INSERT_CHECK_LIST_COMMAND,
  INSERT_ORDERED_LIST_COMMAND,
  INSERT_UNORDERED_LIST_COMMAND,
  REMOVE_LIST_COMMAND,
} from '@lexical/list';
import { Bold, Italic, Redo2, Underline, Undo2 } from 'lucide-react';
import { $blockFormatOf, BLOCK_FORMATS, type BlockFormat } from './blockFormats';

interface Marks {
  bold: boolean;
  italic: boolean;
  underline: boolean;
}

export function Toolbar() {
  const [editor] = useLexicalComposerContext();
  const [canUndo, setCanUndo] = useState(false);
  const [canRedo, setCanRedo] = useState(false);
  const [block, setBlock] = useState<BlockFormat>('paragraph');
  const [marks, setMarks] = useState<Marks>({ bold: false, italic: false, underline: false });

  useEffect(
    () =>
      mergeRegister(
        editor.registerCommand(CAN_UNDO_COMMAND, (v) => (setCanUndo(v), false), COMMAND_PRIORITY_LOW),
        editor.registerCommand(CAN_REDO_COMMAND, (v) => (setCanRedo(v), false), COMMAND_PRIORITY_LOW),
        editor.registerUpdateListener(({ editorState }) =>
          editorState.read(() => {
            const selection = $getSelection();
            if (!$isRangeSelection(selection)) return;
            setBlock($blockFormatOf(selection.anchor.getNode()));
            setMarks({
              bold: selection.hasFormat('bold'),
              italic: selection.hasFormat('italic'),
              underline: selection.hasFormat('underline'),
            });
          }),
        ),
      ),
    [editor],
  );

  const applyBlock = (format: BlockFormat) => {
    if (format === 'bullet') return editor.dispatchCommand(INSERT_UNORDERED_LIST_COMMAND, undefined);
    if (format === 'number') return editor.dispatchCommand(INSERT_ORDERED_LIST_COMMAND, undefined);
    if (format === 'check') return editor.dispatchCommand(INSERT_CHECK_LIST_COMMAND, undefined);
    if (block === 'bullet' || block === 'number' || block === 'check') {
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
  };

  const mark = (format: TextFormatType) => editor.dispatchCommand(FORMAT_TEXT_COMMAND, format);
  const button =
    'rounded p-1.5 text-gray-700 hover:bg-gray-100 disabled:opacity-40 dark:text-gray-200 dark:hover:bg-gray-800';
  const pressed = 'bg-gray-200 dark:bg-gray-700';

  return (
    <div
      role="toolbar"
      aria-label="Formatting"
      className="flex items-center gap-1 border-b border-gray-200 px-2 py-1 dark:border-gray-700"
      onMouseDown={(e) => {
        // Keep the caret in the document while a button is pressed.
        if ((e.target as HTMLElement).tagName !== 'SELECT') e.preventDefault();
      }}
    >
      <button type="button" className={button} aria-label="Undo" title="Undo" disabled={!canUndo} onClick={() => editor.dispatchCommand(UNDO_COMMAND, undefined)}>
        <Undo2 size={16} />
      </button>
      <button type="button" className={button} aria-label="Redo" title="Redo" disabled={!canRedo} onClick={() => editor.dispatchCommand(REDO_COMMAND, undefined)}>
        <Redo2 size={16} />
      </button>
      <select
        aria-label="Block format"
        className="mx-1 rounded border border-gray-200 bg-transparent px-1 py-0.5 text-sm dark:border-gray-700"
        value={block}
        onChange={(e) => applyBlock(e.target.value as BlockFormat)}
      >
        {Object.entries(BLOCK_FORMATS).map(([value, label]) => (
          <option key={value} value={value}>
            {label}
          </option>
        ))}
      </select>
      <button type="button" className={`${button} ${marks.bold ? pressed : ''}`} aria-label="Bold" title="Bold" aria-pressed={marks.bold} onClick={() => mark('bold')}>
        <Bold size={16} />
      </button>
      <button type="button" className={`${button} ${marks.italic ? pressed : ''}`} aria-label="Italic" title="Italic" aria-pressed={marks.italic} onClick={() => mark('italic')}>
        <Italic size={16} />
      </button>
      <button type="button" className={`${button} ${marks.underline ? pressed : ''}`} aria-label="Underline" title="Underline" aria-pressed={marks.underline} onClick={() => mark('underline')}>
        <Underline size={16} />
      </button>
    </div>
  );
}
