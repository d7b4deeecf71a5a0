// The host's way to make a new leaf; present only where the "New Note"
// command makes sense (not in editor windows, not for templates).
import { createContext, useContext } from 'react';

export type CreateLeaf = (typeId: string, title: string) => Promise<unknown> | void;

const CreateLeafContext = createContext<CreateLeaf | undefined>(undefined);

export function CreateLeafProvider({ onCreateLeaf, children }: { onCreateLeaf?: CreateLeaf; children: React.ReactNode }) {
  return <CreateLeafContext.Provider value={onCreateLeaf}>{children}</CreateLeafContext.Provider>;
}

export function useCreateLeaf(): CreateLeaf | undefined {
  return useContext(CreateLeafContext);
}
