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
  keywords: string[];
  run: () => void;

  constructor(title: string, options: { icon?: JSX.Element; keywords?: string[]; run: () => void }) {
    super(title);
    this.title = title;
    this.icon = options.icon;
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
}: {
  anchor: HTMLElement | null;
  options: T[];
  selectedIndex: number | null;
  onChoose: (option: T) => void;
  onHighlight: (index: number) => void;
  label: string;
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
            <span className="truncate">{option.title}</span>
          </li>
        ))}
      </ul>
    </div>,
    anchor,
  );
}
