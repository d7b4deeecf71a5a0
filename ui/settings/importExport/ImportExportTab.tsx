// Import / Export tab: branch exports, full backups and their import. Its
// panels arrive with the exchange file work; the inputs are wired already.
import type { Branch, LeafType, Tag, Template } from '@store/records';
import { Panel, PanelHeading } from '../Panel';

export interface ImportExportTabProps {
  branches: Branch[];
  tags: Tag[];
  leafTypes: LeafType[];
  templates: Template[];
  isDarkMode: boolean;
  defaultLeafType: string;
  onDataReload: () => Promise<void>;
  onFullImport: (backup: unknown) => Promise<void>;
}

export function ImportExportTab(_props: ImportExportTabProps) {
  return (
    <Panel>
      <PanelHeading title="Import / Export" />
    </Panel>
  );
}
