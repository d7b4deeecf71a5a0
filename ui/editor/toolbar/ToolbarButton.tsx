// The toolbar's button and drop-down: out of the page's Tab order, keeping
// the caret in the document while pressed, labelled by their tooltips.
import type { ReactNode } from 'react';
import * as Menu from '@radix-ui/react-dropdown-menu';
import { ChevronDown } from 'lucide-react';
import { useActiveEditor } from './activeEditor';
import { EDITOR_POPUP_ATTRIBUTE } from '../editor/menuContext';

export const BUTTON_CLASS =
  'inline-flex h-7 shrink-0 items-center gap-1 rounded px-1.5 text-sm text-gray-700 hover:bg-gray-100 disabled:pointer-events-none disabled:opacity-40 dark:text-gray-200 dark:hover:bg-gray-800';
export const PRESSED_CLASS = 'bg-gray-200 dark:bg-gray-700';

export function ToolbarButton({
  label,
  pressed,
  disabled,
  onClick,
  children,
}: {
  label: string;
  pressed?: boolean;
  disabled?: boolean;
  onClick: () => void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      tabIndex={-1}
      className={`${BUTTON_CLASS} ${pressed ? PRESSED_CLASS : ''}`}
      aria-label={label}
      title={label}
      aria-pressed={pressed}
      disabled={disabled}
      onMouseDown={(e) => e.preventDefault()}
      onClick={onClick}
    >
      {children}
    </button>
  );
}

export type DropdownEntry =
  | { label: string; shortcut?: string; icon?: ReactNode; active?: boolean; onSelect: () => void }
  | 'divider';

export function ToolbarDropdown({
  label,
  buttonText,
  buttonIcon,
  entries,
  disabled,
  className = '',
}: {
  /** Accessible name and tooltip of the trigger. */
  label: string;
  buttonText?: string;
  buttonIcon?: ReactNode;
  entries: DropdownEntry[];
  disabled?: boolean;
  className?: string;
}) {
  const editor = useActiveEditor();
  return (
    <Menu.Root modal={false}>
      <Menu.Trigger asChild disabled={disabled}>
        <button type="button" tabIndex={-1} className={`${BUTTON_CLASS} ${className}`} aria-label={label} title={label}>
          {buttonIcon}
          {buttonText !== undefined && <span className="truncate">{buttonText}</span>}
          <ChevronDown size={12} className="opacity-60" />
        </button>
      </Menu.Trigger>
      <Menu.Portal>
        <Menu.Content
          {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
          align="start"
          sideOffset={4}
          className="z-[60] max-h-[70vh] min-w-44 overflow-auto rounded-md border border-gray-200 bg-white p-1 text-sm text-gray-800 shadow-lg dark:border-gray-700 dark:bg-gray-900 dark:text-gray-100"
          style={{ pointerEvents: 'auto' }}
          onCloseAutoFocus={(e) => {
            // Back to the document, where the caret was.
            e.preventDefault();
            editor.focus();
          }}
        >
          {entries.map((entry, i) =>
            entry === 'divider' ? (
              <Menu.Separator key={`d${i}`} className="my-1 h-px bg-gray-200 dark:bg-gray-700" />
            ) : (
              <Menu.Item
                key={entry.label}
                onSelect={entry.onSelect}
                className={`flex cursor-default items-center gap-2 rounded px-2 py-1 outline-none data-[highlighted]:bg-gray-100 dark:data-[highlighted]:bg-gray-800 ${entry.active ? 'font-semibold' : ''}`}
              >
                {entry.icon}
                <span className="flex-1">{entry.label}</span>
                {entry.shortcut && <span className="text-xs text-gray-500 dark:text-gray-400">{entry.shortcut}</span>}
              </Menu.Item>
            ),
          )}
        </Menu.Content>
      </Menu.Portal>
    </Menu.Root>
  );
}

export function ToolbarDivider() {
  return <span className="mx-1 h-5 w-px shrink-0 bg-gray-200 dark:bg-gray-700" aria-hidden />;
}
