// Month calendar with Sunday-first weeks. Days of the neighbouring months are
// shown dimmed and stay clickable; today carries an outline.
import { useState } from 'react';
import { ChevronLeft, ChevronRight } from 'lucide-react';
import { addMonths, firstOfMonth, monthWeeks, sameLocalDay, startOfLocalDay, type DayRange } from './calendarMath';
import { monthTitle } from './dateFormats';

const WEEKDAYS = ['Su', 'Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa'];

interface CalendarProps {
  /** Single mode: the selected day. */
  selected?: Date | null;
  /** Range mode: the range drawn. */
  range?: DayRange;
  /** First month shown. */
  month?: Date;
  numberOfMonths?: 1 | 2;
  onDayClick: (day: Date) => void;
}

function dayClass(day: Date, month: Date, props: CalendarProps): string {
  const outside = day.getMonth() !== month.getMonth();
  const today = sameLocalDay(day, new Date());
  const { selected, range } = props;
  const isEnd = sameLocalDay(day, selected) || sameLocalDay(day, range?.from) || sameLocalDay(day, range?.to);
  const inside =
    !!range?.from && !!range?.to && day.getTime() > range.from.getTime() && day.getTime() < range.to.getTime();
  let cls = 'h-8 w-8 rounded-md text-sm transition-colors ';
  if (isEnd) cls += 'bg-blue-600 text-white hover:bg-blue-700 ';
  else if (inside) cls += 'bg-blue-100 text-blue-900 dark:bg-blue-900/40 dark:text-blue-100 ';
  else cls += 'hover:bg-gray-100 dark:hover:bg-gray-700 ';
  if (outside && !isEnd) cls += 'text-gray-400 dark:text-gray-500 ';
  else if (!isEnd && !inside) cls += 'text-gray-900 dark:text-gray-100 ';
  if (today) cls += 'ring-1 ring-blue-500 ';
  return cls;
}

function MonthGrid(props: CalendarProps & { shown: Date; header: React.ReactNode }) {
  return (
    <div className="flex flex-col gap-1">
      {props.header}
      <div className="grid grid-cols-7 gap-0.5 text-center text-xs text-gray-500 dark:text-gray-400">
        {WEEKDAYS.map((w) => (
          <div key={w} className="h-6 leading-6">
            {w}
          </div>
        ))}
      </div>
      {monthWeeks(props.shown).map((week) => (
        <div key={week[0].toISOString()} className="grid grid-cols-7 gap-0.5">
          {week.map((day) => (
            <button
              key={day.toISOString()}
              type="button"
              data-day={`${day.getFullYear()}-${day.getMonth() + 1}-${day.getDate()}`}
              className={dayClass(day, props.shown, props)}
              onClick={() => props.onDayClick(startOfLocalDay(day))}
            >
              {day.getDate()}
            </button>
          ))}
        </div>
      ))}
    </div>
  );
}

export function Calendar(props: CalendarProps) {
  const [month, setMonth] = useState(() => firstOfMonth(props.month ?? new Date()));
  const count = props.numberOfMonths ?? 1;
  const navButton = 'rounded p-1 text-gray-600 hover:bg-gray-100 dark:text-gray-300 dark:hover:bg-gray-700';
  const title = (m: Date) => <span className="text-sm font-medium text-gray-900 dark:text-gray-100">{monthTitle(m)}</span>;
  if (count === 1) {
    return (
      <MonthGrid
        {...props}
        shown={month}
        header={
          <div className="flex items-center justify-between px-1 pb-1">
            <button type="button" aria-label="Previous month" className={navButton} onClick={() => setMonth(addMonths(month, -1))}>
              <ChevronLeft size={16} />
            </button>
            {title(month)}
            <button type="button" aria-label="Next month" className={navButton} onClick={() => setMonth(addMonths(month, 1))}>
              <ChevronRight size={16} />
            </button>
          </div>
        }
      />
    );
  }
  const second = addMonths(month, 1);
  return (
    <div className="flex gap-4">
      <MonthGrid
        {...props}
        shown={month}
        header={
          <div className="flex items-center justify-between px-1 pb-1">
            <button type="button" aria-label="Previous month" className={navButton} onClick={() => setMonth(addMonths(month, -1))}>
              <ChevronLeft size={16} />
            </button>
            {title(month)}
            <span className="w-6" />
          </div>
        }
      />
      <MonthGrid
        {...props}
        shown={second}
        header={
          <div className="flex items-center justify-between px-1 pb-1">
            <span className="w-6" />
            {title(second)}
            <button type="button" aria-label="Next month" className={navButton} onClick={() => setMonth(addMonths(month, 1))}>
              <ChevronRight size={16} />
            </button>
          </div>
        }
      />
    </div>
  );
}
