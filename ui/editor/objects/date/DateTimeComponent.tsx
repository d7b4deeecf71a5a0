// A date stamp: a pill showing the date (and the time when not midnight).
// A click opens a picker below it (above when there is no room): a month
// calendar with month and year drop-downs, a check box that adds a time, the
// time field and the local time zone's name.
import { useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { $getNodeByKey, type LexicalEditor, type NodeKey } from 'lexical';
import { $isDateTimeNode, dateTimeText } from '../../nodes/DateTimeNode';
import { EDITOR_POPUP_ATTRIBUTE } from '../../editor/menuContext';
import { belowOrAbove } from '../../menu/popupPlacement';
import { localTimeZoneName, monthGrid, monthsOffered, sameDay, stampAt, timeOf, yearsOffered } from './dateStamp';

const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];
const GAP = 5;
const MARGIN = 10;

export function DateTimeComponent({ editor, nodeKey, dateTime }: { editor: LexicalEditor; nodeKey: NodeKey; dateTime: string }) {
  const [open, setOpen] = useState(false);
  const pill = useRef<HTMLSpanElement>(null);
  return (
    <>
      <span
        ref={pill}
        className="ve-datetime-pill"
        role="button"
        tabIndex={-1}
        onClick={() => editor.isEditable() && setOpen((o) => !o)}
      >
        {dateTimeText(dateTime)}
      </span>
      {open && pill.current && (
        <DatePicker
          anchor={pill.current}
          dateTime={dateTime}
          onClose={() => setOpen(false)}
          onChange={(iso) =>
            editor.update(() => {
              const node = $getNodeByKey(nodeKey);
              if ($isDateTimeNode(node)) node.setDateTime(iso);
            })
          }
        />
      )}
    </>
  );
}

function DatePicker({
  anchor,
  dateTime,
  onChange,
  onClose,
}: {
  anchor: HTMLElement;
  dateTime: string;
  onChange: (iso: string) => void;
  onClose: () => void;
}) {
  const parsed = new Date(dateTime);
  const valid = !Number.isNaN(parsed.getTime());
  const day = valid ? parsed : new Date();
  const [month, setMonth] = useState(new Date(day.getFullYear(), day.getMonth(), 1));
  const [withTime, setWithTime] = useState(valid && timeOf(dateTime) !== null);
  const [time, setTime] = useState(timeOf(dateTime) ?? '09:00');
  const box = useRef<HTMLDivElement>(null);
  const [pos, setPos] = useState({ left: 0, top: 0 });

  useLayoutEffect(() => {
    const size = { width: box.current?.offsetWidth ?? 0, height: box.current?.offsetHeight ?? 0 };
    const view = { width: window.innerWidth, height: window.innerHeight };
    setPos(belowOrAbove(anchor.getBoundingClientRect(), size, view, GAP, MARGIN));
  }, [anchor]);

  useLayoutEffect(() => {
    const outside = (e: PointerEvent) => {
      if (!box.current?.contains(e.target as Node) && !anchor.contains(e.target as Node)) onClose();
    };
    document.addEventListener('pointerdown', outside, true);
    return () => document.removeEventListener('pointerdown', outside, true);
  }, [anchor, onClose]);

  const chosen = valid ? parsed : null;
  return createPortal(
    <div
      ref={box}
      {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
      className="ve-date-picker"
      role="dialog"
      aria-label="Date"
      style={{ position: 'fixed', left: pos.left, top: pos.top }}
      onKeyDown={(e) => e.key === 'Escape' && onClose()}
    >
      <div className="flex gap-2">
        <select
          aria-label="Month"
          value={month.getMonth()}
          onChange={(e) => setMonth(new Date(month.getFullYear(), Number(e.target.value), 1))}
        >
          {monthsOffered(month.getFullYear()).map((m) => (
            <option key={m} value={m}>
              {MONTHS[m]}
            </option>
          ))}
        </select>
        <select
          aria-label="Year"
          value={month.getFullYear()}
          onChange={(e) => {
            const year = Number(e.target.value);
            setMonth(new Date(year, Math.min(month.getMonth(), monthsOffered(year).at(-1)!), 1));
          }}
        >
          {yearsOffered().map((y) => (
            <option key={y} value={y}>
              {y}
            </option>
          ))}
        </select>
      </div>
      <div className="ve-date-grid" role="grid">
        {['Su', 'Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa'].map((d) => (
          <span key={d} className="ve-date-weekday">
            {d}
          </span>
        ))}
        {monthGrid(month).map((d) => (
            <button
              key={d.toISOString()}
              type="button"
              className={`ve-date-day ${d.getMonth() !== month.getMonth() ? 've-date-outside' : ''} ${
                sameDay(d, chosen) ? 've-date-chosen' : ''
              }`}
              onClick={() => onChange(stampAt(d, withTime ? time : null))}
            >
              {d.getDate()}
            </button>
          ))}
      </div>
      <label className="flex items-center gap-2">
        <input
          type="checkbox"
          checked={withTime}
          onChange={(e) => {
            setWithTime(e.target.checked);
            onChange(stampAt(day, e.target.checked ? time : null));
          }}
        />
        Add time
      </label>
      <input
        type="time"
        aria-label="Time"
        value={time}
        disabled={!withTime}
        onChange={(e) => {
          setTime(e.target.value);
          if (e.target.value) onChange(stampAt(day, e.target.value));
        }}
      />
      <div className="ve-date-zone">{localTimeZoneName()}</div>
    </div>,
    document.body,
  );
}
