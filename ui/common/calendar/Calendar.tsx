// Month calendar with Sunday-first weeks, drawn by react-day-picker in our own
// styles. Days of the neighbouring months are shown dimmed and stay
// clickable; today carries an outline. Clicks are reported as local days and
// the caller decides what they mean (single day or range).
import { DayPicker, type DayButtonProps, type Matcher } from 'react-day-picker';
import { ChevronLeft, ChevronRight } from 'lucide-react';
import { startOfLocalDay, type DayRange } from './calendarMath';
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

function dayClass(m: DayButtonProps['modifiers']): string {
  let cls = 'h-8 w-8 rounded-md text-sm transition-colors ';
  if (m.end) cls += 'bg-blue-600 text-white hover:bg-blue-700 ';
  else if (m.inside) cls += 'bg-blue-100 text-blue-900 dark:bg-blue-900/40 dark:text-blue-100 ';
  else cls += 'hover:bg-gray-100 dark:hover:bg-gray-700 ';
  if (m.outside && !m.end) cls += 'text-gray-400 dark:text-gray-500 ';
  else if (!m.end && !m.inside) cls += 'text-gray-900 dark:text-gray-100 ';
  if (m.today) cls += 'ring-1 ring-blue-500 ';
  return cls;
}

function DayButton({ day, modifiers, className: _unused, ...button }: DayButtonProps) {
  const d = day.date;
  return <button {...button} data-day={`${d.getFullYear()}-${d.getMonth() + 1}-${d.getDate()}`} className={dayClass(modifiers)} />;
}

function Chevron({ orientation }: { orientation?: 'up' | 'down' | 'left' | 'right' }) {
  return orientation === 'left' ? <ChevronLeft size={16} /> : <ChevronRight size={16} />;
}

const NAV_BUTTON = 'rounded p-1 text-gray-600 hover:bg-gray-100 dark:text-gray-300 dark:hover:bg-gray-700';

const CLASSES = {
  months: 'flex items-start gap-4',
  month: 'grid grid-cols-[1.5rem_1fr_1.5rem] content-start items-center gap-y-1',
  button_previous: `${NAV_BUTTON} col-start-1 row-start-1`,
  button_next: `${NAV_BUTTON} col-start-3 row-start-1`,
  month_caption: 'col-start-2 row-start-1 flex justify-center px-1 pb-1',
  caption_label: 'text-sm font-medium text-gray-900 dark:text-gray-100',
  month_grid: 'col-span-3 row-start-2 border-separate border-spacing-0.5',
  weekday: 'h-6 p-0 text-center text-xs font-normal leading-6 text-gray-500 dark:text-gray-400',
  day: 'p-0 text-center',
};

export function Calendar(props: CalendarProps) {
  const { selected, range } = props;
  const ends = [selected, range?.from, range?.to].filter((d): d is Date => !!d);
  const inside: Matcher | undefined = range?.from && range?.to ? { after: range.from, before: range.to } : undefined;
  return (
    <DayPicker
      weekStartsOn={0}
      showOutsideDays
      navLayout="around"
      numberOfMonths={props.numberOfMonths ?? 1}
      defaultMonth={props.month ?? new Date()}
      modifiers={{ end: ends, inside: inside ?? false }}
      onDayClick={(day) => props.onDayClick(startOfLocalDay(day))}
      formatters={{ formatCaption: (month) => monthTitle(month), formatWeekdayName: (day) => WEEKDAYS[day.getDay()] }}
      labels={{ labelPrevious: () => 'Previous month', labelNext: () => 'Next month' }}
      components={{ DayButton, Chevron }}
      classNames={CLASSES}
    />
  );
}
