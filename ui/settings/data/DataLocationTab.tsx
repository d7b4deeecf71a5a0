// Data Location tab: where the database lives, opening that folder, and
// moving the database to another one.
import { useEffect, useRef, useState } from 'react';
import { Archive, ExternalLink, Folder, HardDrive, Package } from 'lucide-react';
import { Button } from '@common/ui/Button';
import { Panel, PanelHeading } from '../Panel';
import { StatusLine } from '../StatusLine';
import { getStoragePath, openInExplorer } from '../hostCommands';
import { changeStorageFolder, type StorageStatus } from './changeStorageFolder';

export interface DataLocationTabProps {
  storageLocation: string | null;
  onStorageLocationChange: (folder: string | null) => Promise<void>;
  onDataReload: () => Promise<void>;
}

const SUBFOLDERS = [
  { name: 'backups/', Icon: Archive, text: 'Branch and full-app exports (.vtx files) are saved here automatically.' },
  { name: 'exports/', Icon: Package, text: 'PDF exports and other generated files will be placed here.' },
];

export function DataLocationTab({ storageLocation, onStorageLocationChange, onDataReload }: DataLocationTabProps) {
  const [configured, setConfigured] = useState<string | null>(storageLocation);
  const [effective, setEffective] = useState<string | null>(null);
  const [status, setStatus] = useState<StorageStatus | null>(null);
  const [busy, setBusy] = useState(false);
  // A change under way reads the folder itself once the configuration is
  // written; an earlier read answering late must not overwrite it.
  const changing = useRef(false);

  useEffect(() => {
    let live = true;
    setConfigured(storageLocation);
    if (changing.current) return;
    getStoragePath().then(
      (path) => live && !changing.current && setEffective(path),
      (error) => console.error('Error loading storage path:', error),
    );
    return () => {
      live = false;
    };
  }, [storageLocation]);

  const change = async () => {
    changing.current = true;
    setBusy(true);
    try {
      const result = await changeStorageFolder(configured, {
        onStorageLocationChange,
        onDataReload,
        onConfigured: setConfigured,
        onEffective: setEffective,
      });
      if (result) setStatus(result);
    } finally {
      changing.current = false;
      setBusy(false);
    }
  };

  const shown = effective ?? configured ?? '';
  return (
    <Panel>
      <PanelHeading
        title="Data Storage Location"
        icon={<HardDrive size={18} className="text-gray-500" />}
        line="This is where your database file and backups are stored on disk. Changing this will move your database to the new location."
      />
      <label htmlFor="storage-folder" className="mb-1.5 block text-sm font-medium text-gray-900 dark:text-gray-100">
        Current Storage Folder
      </label>
      <div className="flex items-center gap-2">
        <input
          id="storage-folder"
          readOnly
          value={shown}
          placeholder="Loading…"
          className="min-w-0 flex-1 rounded-md border border-gray-300 bg-gray-50 px-3 py-2 font-mono text-sm text-gray-800 outline-none dark:border-gray-600 dark:bg-gray-900 dark:text-gray-200"
        />
        <Button
          aria-label="Open folder in Explorer"
          title="Open folder in Explorer"
          disabled={!effective}
          onClick={() => effective && openInExplorer(effective).catch((e) => console.error('Failed to open folder:', e))}
          className="px-2.5 py-2"
        >
          <ExternalLink size={16} />
        </Button>
        {/* A move may take a while; a second one must not start over it. */}
        <Button variant="primary" disabled={busy} onClick={() => void change()} className="py-2">
          <Folder size={16} />
          Change
        </Button>
      </div>
      <StatusLine status={status} testId="storage-status" />
      <ul className="mt-5 divide-y divide-gray-200 rounded-lg border border-gray-200 dark:divide-gray-700 dark:border-gray-700">
        {SUBFOLDERS.map(({ name, Icon, text }) => (
          <li key={name} className="flex items-start gap-3 p-3">
            <Icon size={16} className="mt-0.5 shrink-0 text-gray-500" />
            <div>
              <div className="font-mono text-sm text-gray-900 dark:text-gray-100">{name}</div>
              <div className="text-xs text-gray-500 dark:text-gray-400">{text}</div>
            </div>
          </li>
        ))}
      </ul>
    </Panel>
  );
}
