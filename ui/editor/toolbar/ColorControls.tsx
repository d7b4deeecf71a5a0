// Text and background colour of the selection, each with its own picker.
import * as Popover from '@radix-ui/react-popover';
import type { CSSProperties, ReactNode } from 'react';
import { useActiveEditor } from './activeEditor';
import { Baseline, PaintBucket } from 'lucide-react';
import { BUTTON_CLASS } from './ToolbarButton';
import { ColorPicker } from './ColorPicker';
import { EDITOR_POPUP_ATTRIBUTE } from '../editor/menuContext';
import { setSelectionStyle, type StyleProperty } from '../commands/textStyle';

// Where no colour is set the text is drawn in the theme's colour and on no
// background: the swatches say so (a black one would be wrong in the dark
// theme), while the picker starts from black text on white.
type ColorProperty = Extract<StyleProperty, 'color' | 'background-color'>;
const UNSET_SWATCH: Record<ColorProperty, CSSProperties> = {
  color: { background: 'currentColor' },
  'background-color': { boxShadow: 'inset 0 0 0 1px currentColor' },
};
const PICKER_START: Record<ColorProperty, string> = { color: '#000000', 'background-color': '#ffffff' };

function ColorControl({ label, property, color, icon, disabled }: { label: string; property: ColorProperty; color: string; icon: ReactNode; disabled: boolean }) {
  const editor = useActiveEditor();
  return (
    <Popover.Root>
      <Popover.Trigger asChild disabled={disabled}>
        <button type="button" tabIndex={-1} className={BUTTON_CLASS} aria-label={label} title={label} onMouseDown={(e) => e.preventDefault()}>
          {icon}
          <span className="h-1 w-3 rounded-sm" style={color ? { background: color } : UNSET_SWATCH[property]} />
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
          sideOffset={4}
          align="start"
          className="z-[60] rounded-md border border-gray-200 bg-white text-gray-800 shadow-lg dark:border-gray-700 dark:bg-gray-900 dark:text-gray-100"
          style={{ pointerEvents: 'auto' }}
          onOpenAutoFocus={(e) => e.preventDefault()}
          // Presets and the colour fields keep the caret and the selection in
          // the document (web views differ in what a press on a button does
          // to them); only the Hex field takes the focus.
          onMouseDown={(e) => {
            if (!(e.target instanceof HTMLInputElement)) e.preventDefault();
          }}
          onFocusOutside={(e) => {
            // A colour applied from here changes the document under the
            // selection, and the native web view then moves the focus into
            // the editor by itself: the picker stays open (a press outside
            // or Escape closes it) and a Hex field being typed in gets the
            // focus back.
            const root = editor.getRootElement();
            if (!root || !(e.target instanceof Node) || !root.contains(e.target)) return;
            e.preventDefault();
            const left = (e.detail as { originalEvent?: FocusEvent }).originalEvent?.relatedTarget;
            if (left instanceof HTMLInputElement) left.focus();
          }}
          onCloseAutoFocus={(e) => {
            e.preventDefault();
            editor.focus();
          }}
        >
          <ColorPicker color={color || PICKER_START[property]} onChange={(hex) => setSelectionStyle(editor, property, hex)} />
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}

export function ColorControls({ fontColor, bgColor, disabled }: { fontColor: string; bgColor: string; disabled: boolean }) {
  return (
    <>
      <ColorControl label="Formatting text color" property="color" color={fontColor} icon={<Baseline size={16} />} disabled={disabled} />
      <ColorControl label="Formatting background color" property="background-color" color={bgColor} icon={<PaintBucket size={16} />} disabled={disabled} />
    </>
  );
}
