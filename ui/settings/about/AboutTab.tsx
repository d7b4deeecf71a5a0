// About tab: icon, name and version, the update box, what the program does.
import { useEffect, useState } from 'react';
import { Panel } from '../Panel';
import { getAppVersion } from '../hostCommands';
import { SoftwareUpdatesBox } from './SoftwareUpdatesBox';

const FEATURES = [
  'Rich text editing with images, tables and drawings',
  'Branch and leaf organization',
  'Advanced search and filtering',
  'Dark mode support',
  'Import/Export functionality',
  'Local SQLite storage',
];

/** The host's version, "1.0.0" until it answers (and if it cannot). */
function useAppVersion(): string {
  const [version, setVersion] = useState('1.0.0');
  useEffect(() => {
    let live = true;
    getAppVersion().then(
      (v) => live && setVersion(v),
      (error) => console.error('Error loading app version:', error),
    );
    return () => {
      live = false;
    };
  }, []);
  return version;
}

export function AboutTab() {
  const version = useAppVersion();
  return (
    <Panel className="flex flex-col items-center text-center">
      <div className="mb-4 flex h-24 w-24 items-center justify-center rounded-2xl bg-gradient-to-br from-blue-500 to-purple-600 shadow-lg">
        <img src="/icon.png" alt="" className="h-16 w-16" />
      </div>
      <h2 className="text-3xl font-bold text-gray-900 dark:text-gray-100">Vantrel</h2>
      <p data-testid="app-version" className="mt-1 text-sm text-gray-500 dark:text-gray-400">
        Version {version}
      </p>
      <div className="mt-6 w-full">
        <SoftwareUpdatesBox />
      </div>
      <p className="mt-6 max-w-xl text-sm leading-relaxed text-gray-700 dark:text-gray-300">
        A modern, intuitive note-taking application designed to help you organize your thoughts with branches and leafs. Manage your
        projects naturally with our tree-inspired structure. Built with simplicity and productivity in mind.
      </p>
      <div className="mt-6 w-full max-w-md text-left">
        <h3 className="mb-2 font-semibold text-gray-900 dark:text-gray-100">Features</h3>
        <ul className="space-y-1.5 text-sm text-gray-700 dark:text-gray-300">
          {FEATURES.map((f) => (
            <li key={f} className="flex gap-2">
              <span className="text-blue-600 dark:text-blue-400">✓</span>
              {f}
            </li>
          ))}
        </ul>
      </div>
    </Panel>
  );
}
