// The list drawn by the editor's typeahead menus (slash commands, emoji, and
// the reference pickers): one option per row, the highlighted one scrolled
// into view; a click runs it. Options carry their title, icon and keywords.
import { useEffect, useRef, type JSX } from 'react';
import { createPortal } from 'react-dom';
import { MenuOption } from '@lexical/react/LexicalTypeaheadMenuPlugin';
import { EDITOR_POPUP_ATTRIBUTE } from '../editor/menuContext';

export class EditorMenuOption extends MenuOption {
  title: string;
  icon?: JSX.Element;
  /** A second, smaller line below the title. */
  detail?: string;
  keywords: string[];
  run: () => void;

  constructor(title: string, options: { icon?: JSX.Element; detail?: string; keywords?: string[]; run: () => void; key?: string }) {
    super(options.key ?? title);
    this.title = title;
    this.icon = options.icon;
    this.detail = options.detail;
    this.keywords = options.keywords ?? [];
    this.run = options.run;
  }
}

export function EditorMenuList<T extends EditorMenuOption>({
  anchor,
  options,
  selectedIndex,
  onChoose,
  onHighlight,
  label,
  heading,
}: {
  anchor: HTMLElement | null;
  options: T[];
  selectedIndex: number | null;
  onChoose: (option: T) => void;
  onHighlight: (index: number) => void;
  label: string;
  /** A line above the rows naming what the menu offers. */
  heading?: string;
}) {
  const list = useRef<HTMLUListElement>(null);
  useEffect(() => {
    if (selectedIndex === null) return;
    list.current?.children[selectedIndex]?.scrollIntoView({ block: 'nearest' });
  }, [selectedIndex]);
  useEffect(() => {
    // A modal dialog around the editor may have marked the menu's anchor as
    // hidden from assistive technology; the menu is part of the dialog's content.
    if (anchor?.getAttribute('aria-hidden') === 'true') anchor.removeAttribute('aria-hidden');
  });
  if (anchor === null || options.length === 0) return null;
  return createPortal(
    <div
      {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
      className="ve-editor-menu absolute z-[60] mt-1 max-h-72 w-64 overflow-y-auto rounded-md border border-gray-200 bg-white p-1 text-sm text-gray-800 shadow-lg dark:border-gray-700 dark:bg-gray-900 dark:text-gray-100"
    >
      {heading !== undefined && <div className="px-2 pb-1 pt-0.5 text-xs font-semibold text-gray-500 dark:text-gray-400">{heading}</div>}
      <ul ref={list} role="listbox" aria-label={label}>
        {options.map((option, i) => (
          <li
            key={option.key}
            ref={option.setRefElement}
            role="option"
            tabIndex={-1}
            aria-selected={selectedIndex === i}
            className={`flex cursor-pointer items-center gap-2 rounded px-2 py-1 ${selectedIndex === i ? 'bg-gray-100 dark:bg-gray-800' : ''}`}
            onMouseEnter={() => onHighlight(i)}
            onMouseDown={(e) => e.preventDefault()}
            onClick={() => onChoose(option)}
          >
            {option.icon !== undefined && <span className="flex w-5 justify-center text-gray-500 dark:text-gray-400">{option.icon}</span>}
            {option.detail === undefined ? (
              <span className="truncate">{option.title}</span>
            ) : (
              <span className="flex min-w-0 flex-col">
                <span className="truncate">{option.title}</span>
                <span className="truncate text-xs text-gray-500 dark:text-gray-400">{option.detail}</span>
              </span>
            )}
          </li>
        ))}
      </ul>
    </div>,
    anchor,
  );
}
