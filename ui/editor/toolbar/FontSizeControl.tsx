// Font size: step buttons either side of a field that takes a typed size.
import { useEffect, useState } from 'react';
import { useActiveEditor } from './activeEditor';
import { Minus, Plus } from 'lucide-react';
import { ToolbarButton } from './ToolbarButton';
import { clampFontSize, DEFAULT_FONT_SIZE, MAX_FONT_SIZE, MIN_FONT_SIZE, parseFontSize } from './fontSize';
import { setSelectionStyle, stepFontSize } from '../commands/textStyle';
import { useReportMenuOpen } from '../menu/useReportMenuOpen';

export function FontSizeControl({ fontSize, disabled }: { fontSize: string; disabled: boolean }) {
  const editor = useActiveEditor();
  const shown = parseFontSize(fontSize);
  const [input, setInput] = useState(shown === null ? '' : String(shown));
  const [changed, setChanged] = useState(false);
  // Escape in the field applies the size; a surrounding dialog must not close on it.
  const [focused, setFocused] = useState(false);
  useReportMenuOpen('field', focused);
  useEffect(() => {
    setInput(shown === null ? '' : String(shown));
    setChanged(false);
  }, [shown]);
  const current = shown ?? DEFAULT_FONT_SIZE;

  const apply = () => {
    const n = Number(input);
    if (input.trim() === '' || !Number.isFinite(n)) return;
    const size = clampFontSize(n);
    setInput(String(size));
    setChanged(false);
    setSelectionStyle(editor, 'font-size', `${size}px`);
  };

  return (
    <>
      <ToolbarButton label="Decrease font size (Ctrl+Shift+,)" disabled={disabled || current <= MIN_FONT_SIZE} onClick={() => stepFontSize(editor, 'smaller')}>
        <Minus size={14} />
      </ToolbarButton>
      <input
        type="number"
        aria-label="Font size"
        title="Font size"
        tabIndex={-1}
        disabled={disabled}
        min={MIN_FONT_SIZE}
        max={MAX_FONT_SIZE}
        value={input}
        className="h-7 w-10 rounded border border-gray-200 bg-transparent text-center text-sm [appearance:textfield] dark:border-gray-700 [&::-webkit-inner-spin-button]:appearance-none"
        onKeyDown={(e) => {
          // Exponents and signs are not sizes: the field empties instead.
          if (['e', 'E', '+', '-'].includes(e.key)) {
            e.preventDefault();
            setInput('');
            return;
          }
          if (e.key === 'Enter' || e.key === 'Escape') {
            e.preventDefault();
            e.stopPropagation();
            apply();
            editor.focus();
          }
        }}
        onChange={(e) => {
          const v = e.target.value;
          setInput(v === '' || Number.isFinite(Number(v)) ? v : '');
          setChanged(true);
        }}
        onFocus={() => setFocused(true)}
        onBlur={() => {
          setFocused(false);
          if (changed) apply();
        }}
      />
      <ToolbarButton label="Increase font size (Ctrl+Shift+.)" disabled={disabled || current >= MAX_FONT_SIZE} onClick={() => stepFontSize(editor, 'larger')}>
        <Plus size={14} />
      </ToolbarButton>
    </>
  );
}
