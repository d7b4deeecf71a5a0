// An ok or failed line under a Settings control: a green check mark and
// green text, or a red cross and red text.
import { Check, X } from 'lucide-react';

export interface Status {
  ok: boolean;
  message: string;
}

export function StatusLine({ status, testId, className = 'mt-2' }: { status: Status | null; testId: string; className?: string }) {
  if (!status) return null;
  return (
    <p
      data-testid={testId}
      data-ok={status.ok}
      className={`flex items-center gap-1.5 text-sm ${className} ${status.ok ? 'text-green-600 dark:text-green-400' : 'text-red-600 dark:text-red-400'}`}
    >
      {status.ok ? <Check size={14} className="shrink-0" /> : <X size={14} className="shrink-0" />}
      <span className="break-all">{status.message}</span>
    </p>
  );
}
