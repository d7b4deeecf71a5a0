// The editor window's frame classes, shared by the window itself and by the
// note preview drawn before it: the two must line up to the pixel, or the
// page jumps when the window takes the preview's place.
export const WINDOW_CLASS = 'flex h-full flex-col bg-white text-gray-900 dark:bg-gray-900 dark:text-gray-100';
export const HEADER_CLASS = 'flex items-center gap-3 border-b border-gray-200 px-4 py-3 dark:border-gray-700';
export const TITLE_CLASS = 'min-w-0 flex-1 bg-transparent text-xl font-semibold outline-none placeholder:text-gray-400';
export const TYPE_TRIGGER_CLASS =
  'flex min-w-[9rem] items-center justify-between gap-2 rounded-md border border-gray-300 bg-white/70 px-2 py-1.5 text-sm text-gray-900 dark:border-gray-600 dark:bg-gray-800/70 dark:text-gray-100 data-[placeholder]:text-gray-500';
export const TITLE_PLACEHOLDER = 'Note title...';
export const TYPE_PLACEHOLDER = 'Select type';
