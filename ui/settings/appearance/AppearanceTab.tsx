// Appearance tab: the dark mode switch. The workspace puts the whole window
// into the dark scheme at once.
import * as Switch from '@radix-ui/react-switch';
import { Moon, Sun } from 'lucide-react';
import { Panel, PanelHeading } from '../Panel';

export function AppearanceTab({ isDarkMode, onDarkModeChange }: { isDarkMode: boolean; onDarkModeChange: (dark: boolean) => void }) {
  return (
    <Panel>
      <PanelHeading title="Appearance Settings" />
      <div className="flex items-center gap-4 rounded-lg border border-gray-200 p-4 dark:border-gray-700">
        <span className="flex h-10 w-10 shrink-0 items-center justify-center rounded-full bg-gray-100 text-gray-700 dark:bg-gray-700 dark:text-yellow-200">
          {isDarkMode ? <Moon size={20} /> : <Sun size={20} />}
        </span>
        <label htmlFor="dark-mode-switch" className="min-w-0 flex-1 cursor-pointer">
          <div className="text-sm font-medium text-gray-900 dark:text-gray-100">Dark Mode</div>
          <div className="text-xs text-gray-500 dark:text-gray-400">Use dark theme throughout the application</div>
        </label>
        <Switch.Root
          id="dark-mode-switch"
          checked={isDarkMode}
          onCheckedChange={onDarkModeChange}
          className="relative h-6 w-11 shrink-0 rounded-full bg-gray-300 transition-colors data-[state=checked]:bg-blue-600 dark:bg-gray-600"
        >
          <Switch.Thumb className="block h-5 w-5 translate-x-0.5 rounded-full bg-white shadow transition-transform data-[state=checked]:translate-x-[22px]" />
        </Switch.Root>
      </div>
    </Panel>
  );
}
