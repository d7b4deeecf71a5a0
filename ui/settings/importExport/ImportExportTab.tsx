// Import / Export tab: a full backup of everything, the export of one
// branch, and the import of either kind of .vtx file after a confirmation.
// One operation at a time: the busy flag disables all three buttons.
import { useEffect, useState, type ReactNode } from 'react';
import * as Select from '@radix-ui/react-select';
import { Archive, ChevronDown, Download, Loader2, Upload } from 'lucide-react';
import { Button } from '@common/ui/Button';
import { SELECT_CONTENT, SELECT_ITEM } from '@common/ui/LeafTypeSelect';
import type { Branch, LeafType, Tag, Template } from '@store/records';
import { BACKUPS_FOLDER, joinPath, pathSeparator, type CheckedFullBackup, type ExchangeHeader } from '@store/exchange';
import { Panel, PanelHeading } from '../Panel';
import { StatusLine, type Status } from '../StatusLine';
import { getStoragePath } from '../hostCommands';
import { exportAll, exportBranch, importBranch, readExchangeFile, restoreBackup, type ImportCalls } from './exchangeActions';
import { ImportConfirmDialog } from './ImportConfirmDialog';
import type { FullBackupInput } from './writeExchange';

export interface ImportExportTabProps {
  branches: Branch[];
  tags: Tag[];
  leafTypes: LeafType[];
  templates: Template[];
  isDarkMode: boolean;
  defaultLeafType: string;
  onSaveLeafTypes: (leafTypes: LeafType[]) => void;
  onDataReload: () => Promise<void>;
  onFullImport: (backup: CheckedFullBackup) => Promise<void>;
}

const Vtx = () => <code className="rounded bg-gray-100 px-1 font-mono text-[0.9em] dark:bg-gray-700">.vtx</code>;

function BusyIcon({ busy, children }: { busy: boolean; children: ReactNode }) {
  return busy ? <Loader2 size={16} className="animate-spin" aria-hidden /> : <>{children}</>;
}

export function ImportExportTab(props: ImportExportTabProps) {
  const { branches, tags, leafTypes, templates, isDarkMode, defaultLeafType } = props;
  const [folder, setFolder] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [chosen, setChosen] = useState<string | null>(null);
  const [exportStatus, setExportStatus] = useState<Status | null>(null);
  const [importStatus, setImportStatus] = useState<Status | null>(null);
  const [pending, setPending] = useState<ExchangeHeader | null>(null);

  useEffect(() => {
    let live = true;
    getStoragePath().then(
      (path) => live && setFolder(path),
      (error) => console.error('Error loading storage path:', error),
    );
    return () => {
      live = false;
    };
  }, []);

  const current: FullBackupInput = {
    branches,
    tags,
    leafTypes,
    templates,
    settings: { darkMode: isDarkMode, defaultLeafType: defaultLeafType || null, branchOrder: branches.map((b) => b.id) },
  };
  const calls: ImportCalls = {
    leafTypes,
    onSaveLeafTypes: props.onSaveLeafTypes,
    onDataReload: props.onDataReload,
    onFullImport: props.onFullImport,
  };

  const run = async (clear: () => void, work: () => Promise<void>) => {
    setBusy(true);
    clear();
    try {
      await work();
    } finally {
      setBusy(false);
    }
  };

  const onExportAll = () => {
    if (!folder) return;
    void run(
      () => setExportStatus(null),
      async () => setExportStatus(await exportAll(current, folder)),
    );
  };

  const onExportBranch = () => {
    if (!chosen || !folder) return;
    void run(
      () => setExportStatus(null),
      async () => {
        const branch = branches.find((b) => b.id === chosen);
        if (branch) setExportStatus(await exportBranch(branch, current, folder));
      },
    );
  };

  const onChooseFile = () =>
    void run(
      () => setImportStatus(null),
      async () => {
        const chosenFile = await readExchangeFile();
        if (!chosenFile) return;
        if ('status' in chosenFile) setImportStatus(chosenFile.status);
        else setPending(chosenFile.file);
      },
    );

  const onConfirm = () => {
    const file = pending;
    setPending(null);
    if (!file) return;
    void run(
      () => setImportStatus(null),
      async () => setImportStatus(file.type === 'full' ? await restoreBackup(file, current, folder, calls) : await importBranch(file, calls)),
    );
  };

  const sep = folder ? pathSeparator(folder) : '/';
  const savedTo = folder ? joinPath(folder, BACKUPS_FOLDER) + sep : '…/backups/';

  return (
    <>
      <Panel testId="full-backup-panel">
        <div className="flex items-start justify-between gap-6">
          <div className="min-w-0">
            <PanelHeading title="Full Backup Export" icon={<Archive size={18} className="text-gray-500" />} />
            <p className="-mt-3 text-sm text-gray-600 dark:text-gray-300">
              Exports everything. All branches, notes, tags, templates, leaf types, theme, and app settings export into a single <Vtx /> file.
              <br />
              Use this to migrate to a new machine: install the app, import this one file, and you're done.
            </p>
            <p data-testid="saved-to" className="mt-2 break-all text-xs text-gray-500 dark:text-gray-400">
              Saved to: {savedTo}
            </p>
          </div>
          <div className="flex shrink-0 flex-col items-end">
            <Button variant="primary" disabled={busy} onClick={onExportAll}>
              <BusyIcon busy={busy}>
                <Download size={16} />
              </BusyIcon>
              Export All
            </Button>
          </div>
        </div>
        <StatusLine status={exportStatus} testId="export-status" />
      </Panel>

      <Panel testId="branch-export-panel">
        <PanelHeading title="Export Single Branch" />
        <p className="-mt-3 mb-4 text-sm text-gray-600 dark:text-gray-300">
          Exports one branch and all its notes as a <Vtx /> file. Includes the tags and leaf types used by that branch.
        </p>
        <div className="flex items-center gap-2">
          <Select.Root value={chosen ?? ''} onValueChange={setChosen}>
            <Select.Trigger
              aria-label="Branch"
              className="flex min-w-0 flex-1 items-center justify-between gap-2 rounded-md border border-gray-300 bg-white px-3 py-2 text-sm text-gray-900 dark:border-gray-600 dark:bg-gray-900 dark:text-gray-100"
            >
              <Select.Value placeholder="Select a branch…" />
              <ChevronDown size={14} className="text-gray-500" />
            </Select.Trigger>
            <Select.Portal>
              <Select.Content className={SELECT_CONTENT} position="popper" sideOffset={4}>
                <Select.Viewport className="max-h-72 p-1">
                  {branches.map((b) => (
                    <Select.Item key={b.id} value={b.id} className={SELECT_ITEM}>
                      <Select.ItemText>{b.name}</Select.ItemText>
                    </Select.Item>
                  ))}
                </Select.Viewport>
              </Select.Content>
            </Select.Portal>
          </Select.Root>
          <Button variant="primary" className="py-2" disabled={busy || !chosen} onClick={onExportBranch}>
            <BusyIcon busy={busy}>
              <Download size={16} />
            </BusyIcon>
            Export
          </Button>
        </div>
        <StatusLine status={exportStatus} testId="branch-export-status" />
      </Panel>

      <Panel testId="import-panel">
        <PanelHeading title="Import from .vtx File" />
        <p className="-mt-3 mb-4 text-sm text-gray-600 dark:text-gray-300">
          Pick a <Vtx /> backup file to import. The app will detect whether it's a single-branch or full backup and show you a confirmation
          before making any changes.
        </p>
        <Button disabled={busy} onClick={onChooseFile}>
          <BusyIcon busy={busy}>
            <Upload size={16} />
          </BusyIcon>
          Choose File…
        </Button>
        <StatusLine status={importStatus} testId="import-status" />
      </Panel>

      <ImportConfirmDialog file={pending} onCancel={() => setPending(null)} onConfirm={onConfirm} />
    </>
  );
}
