// The download bar of the Software Updates box: filled to the percentage,
// with the sizes in whole mebibytes when the server announced the total.
import type { DownloadProgress } from '@store/updates';

const MIB = 1048576;

/** "50% complete (25MB / 50MB)", or "0% complete" when the total is unknown. */
export function progressLine({ downloaded, total, percent }: DownloadProgress): string {
  const sizes = total !== null ? ` (${Math.round(downloaded / MIB)}MB / ${Math.round(total / MIB)}MB)` : '';
  return `${percent}% complete${sizes}`;
}

export function DownloadProgressBar({ progress }: { progress: DownloadProgress }) {
  return (
    <div>
      <div
        className="h-2 w-full overflow-hidden rounded-full bg-gray-200 dark:bg-gray-700"
        role="progressbar"
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={progress.percent}
      >
        <div
          className="h-full rounded-full bg-blue-600 transition-[width] duration-300 dark:bg-blue-500"
          style={{ width: `${progress.percent}%` }}
        />
      </div>
      <p className="mt-1 text-xs text-gray-500 dark:text-gray-400">{progressLine(progress)}</p>
    </div>
  );
}
