// The follow-up date button with its calendar pop-up. Picks are saved at
// once; the pop-up stays until the user clicks elsewhere.
import { useState } from 'react';
import * as Popover from '@radix-ui/react-popover';
import { CalendarDays } from 'lucide-react';
import { Calendar } from '@common/calendar/Calendar';
import { ordinalDate } from '@common/calendar/dateFormats';

export function FollowUpPicker({ date, onChange }: { date: Date | null; onChange: (date: Date | null) => void }) {
  const [open, setOpen] = useState(false);
  return (
    <Popover.Root open={open} onOpenChange={setOpen}>
      <Popover.Trigger asChild>
        <button
          type="button"
          data-testid="follow-up-picker"
          className="flex w-full items-center gap-2 rounded-md border border-gray-300 bg-white px-2 py-1.5 text-left text-sm text-gray-900 hover:bg-gray-50 dark:border-gray-600 dark:bg-gray-800 dark:text-gray-100 dark:hover:bg-gray-700"
        >
          <CalendarDays size={14} className="text-gray-500" />
          <span className={date ? '' : 'text-gray-500 dark:text-gray-400'}>{date ? ordinalDate(date) : 'Pick a date'}</span>
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          align="start"
          sideOffset={4}
          className="z-50 rounded-lg border border-gray-200 bg-white p-3 shadow-xl dark:border-gray-700 dark:bg-gray-800"
        >
          <Calendar
            selected={date}
            month={date ?? undefined}
            onDayClick={(day) => onChange(day)}
          />
          <button
            type="button"
            className="mt-2 w-full rounded-md border border-gray-300 px-2 py-1.5 text-sm text-gray-700 hover:bg-gray-50 dark:border-gray-600 dark:text-gray-200 dark:hover:bg-gray-700"
            onClick={() => onChange(null)}
          >
            Remove follow-up date
          </button>
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
