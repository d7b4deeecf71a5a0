// Deleting a leaf type: its leafs move to None in the database first, then the
// list without it goes to the workspace, then the workspace reads the leafs
// again. No confirmation: nothing is lost, the leafs only change type.
import { NONE_TYPE_ID, type LeafType } from '@store/records';
import { reassignItemType } from '@store/repository';
import { alertBox } from '../alertBox';
import { without } from './workingList';

export interface DeleteLeafTypeCallbacks {
  onSaveLeafTypes: (leafTypes: LeafType[]) => void;
  onDataReload: () => Promise<void>;
}

export async function deleteLeafType(id: string, working: readonly LeafType[], calls: DeleteLeafTypeCallbacks): Promise<void> {
  if (id === NONE_TYPE_ID) {
    await alertBox("The 'None' type cannot be deleted as it serves as the default type for notes.");
    return;
  }
  try {
    await reassignItemType(id, NONE_TYPE_ID);
    calls.onSaveLeafTypes(without(working, id));
    await calls.onDataReload();
    console.log('Type ' + id + ' deleted and items reassigned to None type');
  } catch (error) {
    console.error('Error deleting type:', error);
    await alertBox('Failed to delete type. Please try again.');
  }
}
