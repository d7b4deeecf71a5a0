// The chevron in the cell holding the caret and the table menu it opens.
// The chevron sits at the cell's top right; it hides while cells are being
// selected with the pointer and when the cell is scrolled out of the visible
// part of the table.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { ChevronDown } from 'lucide-react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { EDITOR_POPUP_ATTRIBUTE } from '../../editor/menuContext';
import { tableMenuEntries, type TableMenuAction, type TableMenuEntry } from './tableMenu';
import { $runTableAction, $setCellBackground, $tableMenuState, $tableTarget } from './tableActions';
import { CellBackgroundDialog } from './CellBackgroundDialog';

const BUTTON = 20;
const MENU_GAP = 5;

export function TableActionMenuPlugin() {
  const [editor] = useLexicalComposerContext();
  const [cellKey, setCellKey] = useState<string | null>(null);
  const [selecting, setSelecting] = useState(false);
  const [menuAt, setMenuAt] = useState<DOMRect | null>(null);
  const [entries, setEntries] = useState<TableMenuEntry[]>([]);
  // The dialog is open with the cell's present colour.
  const [colouring, setColouring] = useState<{ initial: string | null } | null>(null);
  const [, redraw] = useState(0);

  useEffect(
    () =>
      editor.registerUpdateListener(({ editorState }) => {
        const key = editorState.read(() => $tableTarget()?.cell.getKey() ?? null);
        setCellKey(key);
        if (key === null) setMenuAt(null);
      }),
    [editor],
  );

  // Pointer selection of cells, and scrolling, move or hide the chevron.
  useEffect(() => {
    const root = editor.getRootElement();
    if (!root) return;
    const down = (e: PointerEvent) => {
      if ((e.target as Element).closest?.('td, th')) setSelecting(true);
    };
    const up = () => setSelecting(false);
    const moved = () => redraw((n) => n + 1);
    root.addEventListener('pointerdown', down);
    window.addEventListener('pointerup', up);
    window.addEventListener('scroll', moved, true);
    window.addEventListener('resize', moved);
    return () => {
      root.removeEventListener('pointerdown', down);
      window.removeEventListener('pointerup', up);
      window.removeEventListener('scroll', moved, true);
      window.removeEventListener('resize', moved);
    };
  }, [editor]);

  const openMenu = useCallback(
    (button: HTMLElement) => {
      const list = editor.getEditorState().read(() => {
        const target = $tableTarget();
        return target ? tableMenuEntries($tableMenuState(target)) : [];
      });
      setEntries(list);
      setMenuAt(button.getBoundingClientRect());
    },
    [editor],
  );

  const run = useCallback(
    (action: TableMenuAction) => {
      setMenuAt(null);
      if (action === 'background') {
        const initial = editor.getEditorState().read(() => $tableTarget()?.cell.getBackgroundColor() ?? null);
        setColouring({ initial });
        return;
      }
      editor.update(() => {
        const target = $tableTarget();
        if (target) $runTableAction(action, target);
      });
    },
    [editor],
  );

  const cell = cellKey ? editor.getElementByKey(cellKey) : null;
  const place = cell && !selecting ? chevronPlace(cell) : null;
  return (
    <>
      {place &&
        createPortal(
          <button
            type="button"
            aria-label="Table menu"
            {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
            className="ve-table-chevron"
            style={{ position: 'fixed', left: place.left, top: place.top, width: BUTTON, height: BUTTON }}
            onMouseDown={(e) => e.preventDefault()}
            onClick={(e) => (menuAt ? setMenuAt(null) : openMenu(e.currentTarget))}
          >
            <ChevronDown size={14} />
          </button>,
          document.body,
        )}
      {menuAt && <TableMenu at={menuAt} entries={entries} onPick={run} onClose={() => setMenuAt(null)} />}
      {colouring && (
        <CellBackgroundDialog
          initial={colouring.initial}
          onClose={() => setColouring(null)}
          onPick={(color) => {
            editor.update(() => {
              const target = $tableTarget();
              if (target) $setCellBackground(target, color);
            });
            setColouring(null);
          }}
        />
      )}
    </>
  );
}

/** Where the chevron goes, or null when its cell is out of the table's visible part. */
function chevronPlace(cell: HTMLElement): { left: number; top: number } | null {
  const box = cell.getBoundingClientRect();
  const scroller = cell.closest('table')?.parentElement;
  const visible = scroller ? scroller.getBoundingClientRect() : box;
  if (box.right > visible.right - 5 || box.right < visible.left + 28) return null;
  return { left: box.right - BUTTON - 4, top: box.top + 4 };
}

function TableMenu({
  at,
  entries,
  onPick,
  onClose,
}: {
  at: DOMRect;
  entries: TableMenuEntry[];
  onPick: (action: TableMenuAction) => void;
  onClose: () => void;
}) {
  const menu = useRef<HTMLDivElement>(null);
  const [pos, setPos] = useState({ left: at.right + MENU_GAP, top: at.top });
  const [openSub, setOpenSub] = useState<string | null>(null);

  // Right of the button, or left of it when the window has no room.
  useLayoutEffect(() => {
    const width = menu.current?.offsetWidth ?? 0;
    const height = menu.current?.offsetHeight ?? 0;
    const left = at.right + MENU_GAP + width > window.innerWidth ? at.left - MENU_GAP - width : at.right + MENU_GAP;
    const top = Math.max(4, Math.min(at.top, window.innerHeight - height - 4));
    setPos({ left: Math.max(4, left), top });
  }, [at]);

  useEffect(() => {
    const outside = (e: PointerEvent) => {
      if (!menu.current?.contains(e.target as Node) && !(e.target as Element).closest?.('.ve-table-chevron')) onClose();
    };
    document.addEventListener('pointerdown', outside, true);
    return () => document.removeEventListener('pointerdown', outside, true);
  }, [onClose]);

  const item = (e: TableMenuEntry) =>
    'submenu' in e ? (
      <div key={e.submenu} className="relative" onMouseEnter={() => setOpenSub(e.submenu)} onMouseLeave={() => setOpenSub(null)}>
        <button type="button" role="menuitem" className="ve-table-menu-item" onClick={() => setOpenSub(openSub ? null : e.submenu)}>
          {e.submenu} ›
        </button>
        {openSub === e.submenu && <div className="ve-table-menu ve-table-submenu" role="menu">{e.entries.map(item)}</div>}
      </div>
    ) : (
      <button key={e.action} type="button" role="menuitem" className="ve-table-menu-item" onClick={() => onPick(e.action)}>
        {e.label}
      </button>
    );

  return createPortal(
    <div
      ref={menu}
      role="menu"
      aria-label="Table menu"
      {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
      className="ve-table-menu"
      style={{ position: 'fixed', left: pos.left, top: pos.top }}
      onMouseDown={(e) => e.preventDefault()}
    >
      {entries.map(item)}
    </div>,
    document.body,
  );
}
