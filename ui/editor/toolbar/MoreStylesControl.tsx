// The drop-down of the less common text formats and "Clear Formatting".
import { useActiveEditor } from './activeEditor';
import { FORMAT_TEXT_COMMAND, type TextFormatType } from 'lexical';
import { Type } from 'lucide-react';
import { ToolbarDropdown } from './ToolbarButton';
import { clearFormatting } from '../commands/clearFormatting';

const STYLES: ReadonlyArray<{ format: TextFormatType; label: string; shortcut?: string }> = [
  { format: 'lowercase', label: 'Lowercase', shortcut: 'Ctrl+Shift+1' },
  { format: 'uppercase', label: 'Uppercase', shortcut: 'Ctrl+Shift+2' },
  { format: 'capitalize', label: 'Capitalize', shortcut: 'Ctrl+Shift+3' },
  { format: 'strikethrough', label: 'Strikethrough', shortcut: 'Ctrl+Shift+X' },
  { format: 'subscript', label: 'Subscript', shortcut: 'Ctrl+,' },
  { format: 'superscript', label: 'Superscript', shortcut: 'Ctrl+.' },
  { format: 'highlight', label: 'Highlight' },
];

export function MoreStylesControl({ formats, disabled }: { formats: Record<TextFormatType, boolean>; disabled: boolean }) {
  const editor = useActiveEditor();
  return (
    <ToolbarDropdown
      label="Formatting options for additional text styles"
      buttonIcon={<Type size={16} />}
      disabled={disabled}
      entries={[
        ...STYLES.map(({ format, label, shortcut }) => ({
          label,
          shortcut,
          active: formats[format],
          onSelect: () => editor.dispatchCommand(FORMAT_TEXT_COMMAND, format),
        })),
        { label: 'Clear Formatting', shortcut: 'Ctrl+\\', onSelect: () => clearFormatting(editor) },
      ]}
    />
  );
}
