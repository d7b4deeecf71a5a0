// The block-format drop-down: shows the caret's block kind, offers the kinds with their shortcuts.
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { BLOCK_FORMAT_MENU, BLOCK_FORMATS, type BlockFormat } from './blockFormats';
import { ToolbarDropdown } from './ToolbarButton';
import { formatBlock } from '../commands/blockFormat';

export function BlockFormatControl({ blockType, disabled }: { blockType: BlockFormat; disabled: boolean }) {
  const [editor] = useLexicalComposerContext();
  return (
    <ToolbarDropdown
      label="Block format"
      buttonText={BLOCK_FORMATS[blockType]}
      className="w-36 justify-between"
      disabled={disabled}
      entries={BLOCK_FORMAT_MENU.map(({ format, label, shortcut }) => ({
        label,
        shortcut,
        active: format === blockType,
        onSelect: () => formatBlock(editor, format),
      }))}
    />
  );
}
