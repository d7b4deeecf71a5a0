// Shown over a note editor while its last save failed: the typing is still
// held by the page, so the user can try again or knowingly give it up.
export interface SaveFailureBarProps {
  message: string;
  onRetry: () => void;
  /** Offered where closing is the user's own step (the dialog's Close). */
  onDiscard?: () => void;
}

export function SaveFailureBar({ message, onRetry, onDiscard }: SaveFailureBarProps) {
  return (
    <div
      role="alert"
      className="flex flex-wrap items-center gap-3 border-b border-red-300 bg-red-50 px-4 py-2 text-sm text-red-800 dark:border-red-800 dark:bg-red-950 dark:text-red-200"
    >
      <span className="min-w-0 flex-1">{message} Your text is kept here.</span>
      <button
        type="button"
        className="rounded bg-red-700 px-2 py-1 text-xs font-medium text-white hover:bg-red-800"
        onClick={onRetry}
      >
        Try Again
      </button>
      {onDiscard && (
        <button
          type="button"
          className="rounded border border-red-400 px-2 py-1 text-xs hover:bg-red-100 dark:border-red-700 dark:hover:bg-red-900"
          onClick={onDiscard}
        >
          Close Without Saving
        </button>
      )}
    </div>
  );
}
