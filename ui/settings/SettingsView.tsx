// The Settings view: a navigation column of tabs and the active tab's panels.
// Made afresh each time Settings is shown, so it always opens on Leaf Types
// with empty status lines.
import { lazy, Suspense, useState } from 'react';
import type { SettingsProps } from './settingsProps';
import { SETTINGS_TABS, type SettingsTabId } from './tabs';
import { LeafTypesTab } from './leafTypes/LeafTypesTab';
import { AppearanceTab } from './appearance/AppearanceTab';
import { DataLocationTab } from './data/DataLocationTab';
import { ImportExportTab } from './importExport/ImportExportTab';
import { AboutTab } from './about/AboutTab';
import { ShortcutsTab } from './shortcuts/ShortcutsTab';

export type { SettingsProps } from './settingsProps';

// The templates carry the rich-text editor, most of the program's code: it
// loads when the tab is first shown, not with the main window.
const TemplatesTab = lazy(() => import('./templates/TemplatesTab').then((m) => ({ default: m.TemplatesTab })));

function TabContent({ tab, props }: { tab: SettingsTabId; props: SettingsProps }) {
  switch (tab) {
    case 'leaf-types':
      return (
        <LeafTypesTab
          leafTypes={props.leafTypes}
          defaultLeafType={props.defaultLeafType}
          onSaveLeafTypes={props.onSaveLeafTypes}
          onDefaultLeafTypeChange={props.onDefaultLeafTypeChange}
          onDataReload={props.onDataReload}
        />
      );
    case 'templates':
      return (
        <Suspense fallback={null}>
          <TemplatesTab templates={props.templates} onSaveTemplate={props.onSaveTemplate} onDeleteTemplate={props.onDeleteTemplate} />
        </Suspense>
      );
    case 'appearance':
      return <AppearanceTab isDarkMode={props.isDarkMode} onDarkModeChange={props.onDarkModeChange} />;
    case 'data':
      return (
        <DataLocationTab
          storageLocation={props.storageLocation}
          onStorageLocationChange={props.onStorageLocationChange}
          onDataReload={props.onDataReload}
        />
      );
    case 'import-export':
      return (
        <ImportExportTab
          branches={props.branches}
          tags={props.tags}
          leafTypes={props.leafTypes}
          templates={props.templates}
          isDarkMode={props.isDarkMode}
          defaultLeafType={props.defaultLeafType}
          onSaveLeafTypes={props.onSaveLeafTypes}
          onDataReload={props.onDataReload}
          onFullImport={props.onFullImport}
        />
      );
    case 'about':
      return <AboutTab />;
    case 'shortcuts':
      return <ShortcutsTab />;
  }
}

export function SettingsView(props: SettingsProps) {
  const [tab, setTab] = useState<SettingsTabId>('leaf-types');
  return (
    <div data-testid="settings-view" className="flex h-full min-h-0">
      <nav
        aria-label="Settings"
        className="flex w-60 shrink-0 flex-col gap-1 border-r border-gray-200 bg-gray-50 p-4 dark:border-gray-700 dark:bg-gray-950"
      >
        <h1 className="text-xl font-bold text-gray-900 dark:text-gray-100">Settings</h1>
        <p className="mb-4 text-xs text-gray-500 dark:text-gray-400">Preferences &amp; configuration</p>
        {SETTINGS_TABS.map(({ id, label, Icon }) => {
          const active = id === tab;
          return (
            <button
              key={id}
              type="button"
              data-tab={id}
              aria-current={active ? 'page' : undefined}
              onClick={() => setTab(id)}
              className={`flex items-center gap-2.5 rounded-lg border px-3 py-2 text-left text-sm transition-colors ${
                active
                  ? 'border-gray-200 bg-white font-semibold text-gray-900 shadow-sm dark:border-gray-600 dark:bg-gray-800 dark:text-gray-100'
                  : 'border-transparent text-gray-600 hover:bg-gray-100 dark:text-gray-400 dark:hover:bg-gray-800/60'
              }`}
            >
              <Icon size={16} className="shrink-0" />
              {label}
            </button>
          );
        })}
      </nav>
      <div className="min-w-0 flex-1 overflow-y-auto">
        <div data-testid="settings-content" data-tab={tab} className="mx-auto flex max-w-3xl flex-col gap-6 px-8 py-8">
          <TabContent tab={tab} props={props} />
        </div>
      </div>
    </div>
  );
}
