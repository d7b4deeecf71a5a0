// The date stamp's picker, below its pill (above when there is no room): a
// month calendar with month and year drop-downs, a check box that adds a time,
// the time field and the local time zone's name. The chosen day has the focus
// when it opens: arrows move through the days (and months), Enter chooses,
// Escape closes.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { DayPicker, type DayButtonProps } from 'react-day-picker';
import { EDITOR_POPUP_ATTRIBUTE } from '../../editor/menuContext';
import { belowOrAbove } from '../../menu/popupPlacement';
import { FIRST_MONTH, LAST_MONTH, localTimeZoneName, monthsOffered, stampAt, timeOf, yearsOffered } from './dateStamp';

/** A day of the month grid; the days around the shown month are dimmed. The
 * calendar moves its keyboard focus by marking a day, the button takes it. */
function DayButton({ day: _day, modifiers, className: _unused, ...button }: DayButtonProps) {
  const ref = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    if (modifiers.focused) ref.current?.focus();
  }, [modifiers.focused]);
  const cls = `ve-date-day ${modifiers.outside ? 've-date-outside' : ''} ${modifiers.selected ? 've-date-chosen' : ''}`;
  return <button {...button} ref={ref} className={cls} />;
}

const WEEKDAYS = ['Su', 'Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa'];
const CLASSES = { month_grid: 've-date-grid', weekday: 've-date-weekday', day: 've-date-cell' };
const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];
const GAP = 5;
const MARGIN = 10;

export function DatePicker({
  anchor,
  dateTime,
  onChange,
  onClose,
  onEscape,
}: {
  anchor: HTMLElement;
  dateTime: string;
  onChange: (iso: string) => void;
  onClose: () => void;
  /** Escape closes the picker and gives the keys back to the text. */
  onEscape: () => void;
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
      onKeyDown={(e) => {
        if (e.key !== 'Escape') return;
        e.preventDefault();
        e.stopPropagation();
        onEscape();
      }}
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
      <DayPicker
        mode="single"
        required
        autoFocus
        hideNavigation
        showOutsideDays
        weekStartsOn={0}
        month={month}
        onMonthChange={setMonth}
        startMonth={FIRST_MONTH}
        endMonth={LAST_MONTH}
        selected={chosen ?? undefined}
        onSelect={(d: Date) => onChange(stampAt(d, withTime ? time : null))}
        formatters={{ formatWeekdayName: (d) => WEEKDAYS[d.getDay()] }}
        components={{ DayButton, MonthCaption: () => <></> }}
        classNames={CLASSES}
      />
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
