// The Insert drop-down: every entry asks for an embedded object; the
// embedded-object plugins answer (inserting at once or opening a dialog).
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { Plus } from 'lucide-react';
import { ToolbarDropdown } from './ToolbarButton';
import { INSERT_OBJECT_COMMAND, type InsertObjectKind } from '../insert/insertObject';

const ENTRIES: ReadonlyArray<{ kind: InsertObjectKind; label: string }> = [
  { kind: 'horizontal-rule', label: 'Horizontal Rule' },
  { kind: 'page-break', label: 'Page Break' },
  { kind: 'image', label: 'Image' },
  { kind: 'whiteboard', label: 'Whiteboard' },
  { kind: 'table', label: 'Table' },
  { kind: 'poll', label: 'Poll' },
  { kind: 'columns', label: 'Columns Layout' },
  { kind: 'equation', label: 'Equation' },
  { kind: 'sticky', label: 'Sticky Note' },
  { kind: 'collapsible', label: 'Collapsible container' },
  { kind: 'date', label: 'Date' },
  { kind: 'tweet', label: 'X(Tweet)' },
  { kind: 'youtube', label: 'Youtube Video' },
  { kind: 'figma', label: 'Figma Document' },
];

export function InsertMenu({ disabled }: { disabled: boolean }) {
  const [editor] = useLexicalComposerContext();
  return (
    <ToolbarDropdown
      label="Insert"
      buttonIcon={<Plus size={16} />}
      buttonText="Insert"
      disabled={disabled}
      entries={ENTRIES.map(({ kind, label }) => ({
        label,
        onSelect: () => editor.dispatchCommand(INSERT_OBJECT_COMMAND, { kind }),
      }))}
    />
  );
}
