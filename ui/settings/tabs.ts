// The Settings tabs, in the order the navigation column lists them.
import { Download, FileText, HardDrive, Info, Keyboard, PaintBucket, Sun, type LucideIcon } from 'lucide-react';

export type SettingsTabId = 'leaf-types' | 'templates' | 'appearance' | 'data' | 'import-export' | 'about' | 'shortcuts';

export const SETTINGS_TABS: readonly { id: SettingsTabId; label: string; Icon: LucideIcon }[] = [
  { id: 'leaf-types', label: 'Leaf Types', Icon: PaintBucket },
  { id: 'templates', label: 'Templates', Icon: FileText },
  { id: 'appearance', label: 'Appearance', Icon: Sun },
  { id: 'data', label: 'Data Location', Icon: HardDrive },
  { id: 'import-export', label: 'Import / Export', Icon: Download },
  { id: 'about', label: 'About', Icon: Info },
  { id: 'shortcuts', label: 'Shortcuts', Icon: Keyboard },
];
