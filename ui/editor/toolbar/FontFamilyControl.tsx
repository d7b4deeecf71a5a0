// Font family of the selection.
import { useActiveEditor } from './activeEditor';
import { ToolbarDropdown } from './ToolbarButton';
import { setSelectionStyle } from '../commands/textStyle';

export const FONT_FAMILIES = ['Arial', 'Courier New', 'Georgia', 'Times New Roman', 'Trebuchet MS', 'Verdana'];

export function FontFamilyControl({ fontFamily, disabled }: { fontFamily: string; disabled: boolean }) {
  const editor = useActiveEditor();
  return (
    <ToolbarDropdown
      label="Font family"
      buttonText={fontFamily}
      className="w-28 justify-between"
      disabled={disabled}
      entries={FONT_FAMILIES.map((family) => ({
        label: family,
        active: family === fontFamily,
        onSelect: () => setSelectionStyle(editor, 'font-family', family),
      }))}
    />
  );
}
