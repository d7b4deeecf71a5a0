// Alignment of the caret's block, and indent/outdent.
import type { ReactNode } from 'react';
import { useActiveEditor } from './activeEditor';
import { FORMAT_ELEMENT_COMMAND, INDENT_CONTENT_COMMAND, OUTDENT_CONTENT_COMMAND, type ElementFormatType } from 'lexical';
import { AlignCenter, AlignJustify, AlignLeft, AlignRight, ListIndentDecrease, ListIndentIncrease } from 'lucide-react';
import { ToolbarDropdown } from './ToolbarButton';

const ALIGNMENTS: ReadonlyArray<{ format: ElementFormatType; label: string; shortcut?: string; icon: ReactNode }> = [
  { format: 'left', label: 'Left Align', shortcut: 'Ctrl+Shift+L', icon: <AlignLeft size={14} /> },
  { format: 'center', label: 'Center Align', shortcut: 'Ctrl+Shift+E', icon: <AlignCenter size={14} /> },
  { format: 'right', label: 'Right Align', shortcut: 'Ctrl+Shift+R', icon: <AlignRight size={14} /> },
  { format: 'justify', label: 'Justify Align', shortcut: 'Ctrl+Shift+J', icon: <AlignJustify size={14} /> },
  { format: 'start', label: 'Start Align', icon: <AlignLeft size={14} /> },
  { format: 'end', label: 'End Align', icon: <AlignRight size={14} /> },
];

export function AlignmentControl({ elementFormat, disabled }: { elementFormat: ElementFormatType; disabled: boolean }) {
  const editor = useActiveEditor();
  const current = ALIGNMENTS.find((a) => a.format === elementFormat) ?? ALIGNMENTS[0];
  return (
    <ToolbarDropdown
      label="Formatting options for text alignment"
      buttonIcon={current.icon}
      buttonText={current.label}
      disabled={disabled}
      entries={[
        ...ALIGNMENTS.map(({ format, label, shortcut, icon }) => ({
          label,
          shortcut,
          icon,
          active: format === elementFormat,
          onSelect: () => editor.dispatchCommand(FORMAT_ELEMENT_COMMAND, format),
        })),
        'divider',
        { label: 'Outdent', shortcut: 'Ctrl+[', icon: <ListIndentDecrease size={14} />, onSelect: () => editor.dispatchCommand(OUTDENT_CONTENT_COMMAND, undefined) },
        { label: 'Indent', shortcut: 'Ctrl+]', icon: <ListIndentIncrease size={14} />, onSelect: () => editor.dispatchCommand(INDENT_CONTENT_COMMAND, undefined) },
      ]}
    />
  );
}
