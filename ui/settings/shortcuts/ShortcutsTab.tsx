// Shortcuts tab: a reference of the window's keys, the editor's slash
// commands and the inline note reference.
import { Fragment } from 'react';
import { Panel, PanelHeading } from '../Panel';
import { KeyCap } from './KeyCap';
import { APP_SHORTCUTS, SLASH_HELP } from './slashHelp';

const ROW = 'flex items-start gap-4 py-2.5';
const DESCRIPTION = 'text-sm text-gray-700 dark:text-gray-300';

export function ShortcutsTab() {
  return (
    <>
      <Panel testId="app-shortcuts">
        <PanelHeading title="App Shortcuts" line="Global keyboard shortcuts that work anywhere in the app." />
        <ul className="divide-y divide-gray-100 dark:divide-gray-700">
          {APP_SHORTCUTS.map(({ keys, description }) => (
            <li key={description} className={ROW}>
              <span className="flex w-32 shrink-0 items-center gap-1 text-xs text-gray-500">
                {keys.map((k, i) => (
                  <Fragment key={k}>
                    {i > 0 && '+'}
                    <KeyCap>{k}</KeyCap>
                  </Fragment>
                ))}
              </span>
              <span className={DESCRIPTION}>{description}</span>
            </li>
          ))}
        </ul>
      </Panel>
      <Panel testId="slash-commands">
        <PanelHeading
          title="Editor Slash Commands"
          line={
            <>
              Type <KeyCap>/</KeyCap> anywhere in a note to open the command menu.
            </>
          }
        />
        <ul className="divide-y divide-gray-100 dark:divide-gray-700">
          {SLASH_HELP.map(({ command, label, description }) => (
            <li key={command} className={ROW}>
              <span className="w-40 shrink-0">
                <KeyCap blue>{command}</KeyCap>
              </span>
              <span className="min-w-0">
                <span className="block text-sm font-medium text-gray-900 dark:text-gray-100">{label}</span>
                <span className={DESCRIPTION}>{description}</span>
              </span>
            </li>
          ))}
        </ul>
      </Panel>
      <Panel testId="inline-reference">
        <PanelHeading title="Inline Note Reference" />
        <div className={ROW}>
          <span className="w-40 shrink-0">
            <KeyCap blue>
              {'{{'} note name
            </KeyCap>
          </span>
          <span className="min-w-0">
            <span className="block text-sm font-medium text-gray-900 dark:text-gray-100">Reference Typeahead</span>
            <span className={DESCRIPTION}>
              Type <KeyCap>{'{{ '}</KeyCap>in a note to search across all your notes by name. Select a result to insert a live reference
              chip. Right-click the chip for quick actions like changing status, setting priority, or opening the note in a new window.
            </span>
          </span>
        </div>
      </Panel>
    </>
  );
}
