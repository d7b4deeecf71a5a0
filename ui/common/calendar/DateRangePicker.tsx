// A full-width button that opens a two-month range calendar.
import { useState } from 'react';
import * as Popover from '@radix-ui/react-popover';
import { CalendarDays } from 'lucide-react';
import { Calendar } from './Calendar';
import { nextRange, type DayRange } from './calendarMath';
import { shortDate } from './dateFormats';

interface DateRangePickerProps {
  range: DayRange;
  onChange: (range: DayRange) => void;
}

export function rangeButtonText(range: DayRange): string {
  if (!range.from) return 'Select date range';
  if (!range.to) return shortDate(range.from);
  return `${shortDate(range.from)} - ${shortDate(range.to)}`;
}

export function DateRangePicker({ range, onChange }: DateRangePickerProps) {
  const [open, setOpen] = useState(false);
  const pick = (day: Date) => {
    const next = nextRange(range, day);
    onChange(next.range);
    if (next.done) setOpen(false);
  };
  const end = (label: string, d: Date | null, empty: string) => (
    <div className="flex-1">
      <div className="text-xs text-gray-500 dark:text-gray-400">{label}</div>
      <div className="text-sm font-medium text-gray-900 dark:text-gray-100">{d ? shortDate(d) : empty}</div>
    </div>
  );
  return (
    <Popover.Root open={open} onOpenChange={setOpen}>
      <Popover.Trigger asChild>
        <button
          type="button"
          className="flex w-full items-center gap-2 rounded-md border border-gray-300 bg-white px-3 py-1.5 text-left text-sm text-gray-800 hover:bg-gray-50 dark:border-gray-600 dark:bg-gray-800 dark:text-gray-100 dark:hover:bg-gray-700"
        >
          <CalendarDays size={14} className="shrink-0 text-gray-500" />
          <span className={range.from ? '' : 'text-gray-500 dark:text-gray-400'}>{rangeButtonText(range)}</span>
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          align="start"
          sideOffset={4}
          className="z-[60] rounded-lg border border-gray-200 bg-white p-3 shadow-xl dark:border-gray-700 dark:bg-gray-800"
        >
          <div className="mb-2 flex gap-3 border-b border-gray-200 pb-2 dark:border-gray-700">
            {end('From', range.from, 'Pick start date')}
            {end('To', range.to, 'Pick end date')}
          </div>
          <Calendar numberOfMonths={2} range={range} month={range.from ?? undefined} onDayClick={pick} />
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
