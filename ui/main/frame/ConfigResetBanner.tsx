// Tells the user that the settings were reset because their file was damaged,
// where the damaged file is kept, and where the notes are read from now; when
// that is not certain, lets them point the window at the right folder.
import { useEffect, useState } from 'react';
import type { ConfigResetNotice } from '@store/config';
import { onRefusedWrite } from '@store/connection';
import { dismissConfigNotice, openChosenFolder, openDefaultFolder } from '../state/configReset';
import { useWorkspace } from '../state/workspace';

export function configResetText(notice: ConfigResetNotice): string {
  const parts = [
    `Your settings could not be read and were reset. The damaged file was kept as ${notice.damagedFile}.`,
  ];
  const named = notice.namedFolder
    ? `It named the storage folder ${notice.namedFolder}, which holds no notes now.`
    : 'The storage folder could not be read from it.';
  if (notice.chosen) {
    parts.push(`Your notes are now read from ${notice.storageFolder}.`);
  } else if (notice.storage === 'kept') {
    parts.push(`Your notes are still read from ${notice.storageFolder}, the storage folder it named.`);
  } else if (notice.storage === 'default') {
    parts.push(named, `The notes shown are those of the default folder ${notice.storageFolder}. If yours are elsewhere, choose their folder.`);
  } else {
    parts.push(
      named,
      `No notes were opened and nothing was written. Choose the folder that holds your notes, or start in the default folder ${notice.storageFolder}.`,
    );
  }
  return parts.join(' ');
}

const buttonClass =
  'rounded border border-amber-400 bg-white px-2 py-0.5 text-sm hover:bg-amber-100 disabled:opacity-50 dark:border-amber-700 dark:bg-gray-800 dark:hover:bg-gray-700';

export function ConfigResetBanner() {
  const notice = useWorkspace((s) => s.configNotice);
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const [refused, setRefused] = useState<Date | null>(null);
  useEffect(() => onRefusedWrite(() => setRefused(new Date())), []);
  if (!notice) return null;

  const run = (action: () => Promise<unknown>) => async () => {
    setBusy(true);
    setFailure(null);
    try {
      await action();
      setRefused(null);
    } catch (error) {
      setFailure(`The folder could not be opened: ${error instanceof Error ? error.message : String(error)}`);
    } finally {
      setBusy(false);
    }
  };
  const settled = notice.chosen || notice.storage === 'kept';
  return (
    <div
      role="alert"
      data-testid="config-reset"
      className="shrink-0 border-b border-amber-300 bg-amber-50 px-4 py-2 text-sm text-amber-950 dark:border-amber-800 dark:bg-amber-950 dark:text-amber-50"
    >
      <p>{configResetText(notice)}</p>
      {failure && <p className="mt-1 font-semibold">{failure}</p>}
      {refused && !settled && (
        <p className="mt-1 font-semibold">Your last change was not saved ({refused.toLocaleTimeString()}).</p>
      )}
      <div className="mt-1 flex gap-2">
        {!settled && (
          <button type="button" className={buttonClass} disabled={busy} onClick={run(openChosenFolder)}>
            Choose Folder…
          </button>
        )}
        {notice.storage === 'unknown' && !notice.chosen && (
          <button type="button" className={buttonClass} disabled={busy} onClick={run(openDefaultFolder)}>
            Use Default Folder
          </button>
        )}
        {notice.storage !== 'unknown' || notice.chosen ? (
          <button type="button" className={buttonClass} disabled={busy} onClick={dismissConfigNotice}>
            OK
          </button>
        ) : null}
      </div>
    </div>
  );
}
