// Leaf Types tab: the default type for new leafs and the editable type list.
import { useMemo } from 'react';
import { Plus } from 'lucide-react';
import type { LeafType } from '@store/records';
import { Button } from '@common/ui/Button';
import { LeafTypeSelect } from '@common/ui/LeafTypeSelect';
import { Panel, PanelHeading } from '../Panel';
import { LeafTypeRow } from './LeafTypeRow';
import { deleteLeafType } from './deleteLeafType';
import { withColor, withName, withNewLeafType, workingLeafTypes } from './workingList';

export interface LeafTypesTabProps {
  leafTypes: LeafType[];
  defaultLeafType: string;
  onSaveLeafTypes: (leafTypes: LeafType[]) => void;
  onDefaultLeafTypeChange: (id: string) => void;
  onDataReload: () => Promise<void>;
}

export function LeafTypesTab({ leafTypes, defaultLeafType, onSaveLeafTypes, onDefaultLeafTypeChange, onDataReload }: LeafTypesTabProps) {
  // Rebuilt from the workspace list whenever it changes: edits go out at
  // once and come back as the new workspace list.
  const working = useMemo(() => workingLeafTypes(leafTypes), [leafTypes]);

  return (
    <Panel testId="leaf-types-panel">
      <PanelHeading
        title="Leaf Types"
        line="Manage the types of leafs you can create"
        action={
          <Button variant="primary" className="shrink-0 px-2.5 py-1 text-xs" onClick={() => onSaveLeafTypes(withNewLeafType(working))}>
            <Plus size={14} />
            Add Type
          </Button>
        }
      />
      <div className="mb-5 rounded-lg border border-blue-200 bg-blue-50 p-4 dark:border-blue-900 dark:bg-blue-950/40">
        <div className="text-sm font-medium text-gray-900 dark:text-gray-100">Default Leaf Type</div>
        <p className="mb-2 text-xs text-gray-600 dark:text-gray-400">New leafs will automatically be created with this type</p>
        <LeafTypeSelect
          typeId={defaultLeafType}
          leafTypes={working}
          onChange={onDefaultLeafTypeChange}
          placeholder="Select default type"
          triggerClassName="flex w-64 items-center justify-between gap-2 rounded-md border border-gray-300 bg-white px-3 py-2 text-sm text-gray-900 dark:border-gray-600 dark:bg-gray-900 dark:text-gray-100"
        />
      </div>
      <ul className="divide-y divide-gray-100 dark:divide-gray-700">
        {working.map((type, index) => (
          <LeafTypeRow
            key={type.id}
            type={type}
            index={index}
            onColor={(color) => onSaveLeafTypes(withColor(working, type.id, color))}
            onName={(name) => onSaveLeafTypes(withName(working, type.id, name))}
            onDelete={() => void deleteLeafType(type.id, working, { onSaveLeafTypes, onDataReload })}
          />
        ))}
      </ul>
    </Panel>
  );
}
