// Right-click quick actions for a leaf. One menu serves a whole table or card
// list: the row pressed reports its leaf, the menu acts on the current version
// of that leaf when an item is chosen.
import * as Menu from '@radix-ui/react-context-menu';
import { useState, type ReactNode } from 'react';
import { Check, ChevronRight } from 'lucide-react';
import type { Leaf } from '@store/records';
import { findLeaf } from '@store/findLeaf';
import { STATUS_IDS, statusLabel } from '@common/status';
import { PRIORITIES } from '@common/priority';
import { getWorkspace } from '../state/workspace';
import { handleDeleteItem, handleDuplicateItem, handleOpenInNewWindow, handleUpdateItem } from './leafActions';
import { FollowUpDateDialog } from '@common/followUp/FollowUpDateDialog';

export type LeafMenuView = 'branch' | 'allLeafs' | 'dashboard';

interface LeafContextMenuProps {
  view: LeafMenuView;
  /** The leaf under a right-clicked element, or null outside any leaf (no menu then). */
  resolveLeaf: (target: HTMLElement) => Leaf | null;
  children: ReactNode;
  /** Lets a view forget its own selection when the leaf is deleted. */
  onDeleted?: (id: string) => void;
}

const CONTENT =
  'z-50 min-w-[200px] rounded-md border border-gray-200 bg-white p-1 text-sm text-gray-800 shadow-lg dark:border-gray-700 dark:bg-gray-800 dark:text-gray-100';
const ITEM =
  'flex cursor-default select-none items-center gap-2 rounded px-2 py-1.5 outline-none data-[highlighted]:bg-gray-100 dark:data-[highlighted]:bg-gray-700';
const SEPARATOR = 'my-1 h-px bg-gray-200 dark:bg-gray-700';

function current(leaf: Leaf): Leaf {
  return findLeaf(getWorkspace().branches, leaf.id) ?? leaf;
}

/** The id carried by the nearest element marked with data-leaf-id. */
export function leafIdAt(target: HTMLElement): string | null {
  return target.closest<HTMLElement>('[data-leaf-id]')?.dataset.leafId ?? null;
}

export function LeafContextMenu({ view, resolveLeaf, children, onDeleted }: LeafContextMenuProps) {
  const [leaf, setLeaf] = useState<Leaf | null>(null);
  const [followUpLeaf, setFollowUpLeaf] = useState<Leaf | null>(null);
  const inBranchView = view === 'branch';
  const withFollowUp = view !== 'allLeafs';

  return (
    <>
      <Menu.Root modal={false}>
        <Menu.Trigger asChild>
          <div
            className="contents"
            onContextMenu={(e) => {
              const hit = resolveLeaf(e.target as HTMLElement);
              // No leaf under the pointer: keep the menu closed.
              if (!hit) e.preventDefault();
              setLeaf(hit);
            }}
          >
            {children}
          </div>
        </Menu.Trigger>
        {leaf && (
          <Menu.Portal>
            <Menu.Content className={CONTENT} data-leaf-menu={leaf.id}>
              <Menu.Item className={ITEM} onSelect={() => void handleOpenInNewWindow(current(leaf))}>
                Open in separate window
              </Menu.Item>
              {inBranchView && (
                <>
                  <Menu.Separator className={SEPARATOR} />
                  <Menu.Item className={ITEM} onSelect={() => void handleDuplicateItem(current(leaf))}>
                    Duplicate
                  </Menu.Item>
                </>
              )}
              <Menu.Separator className={SEPARATOR} />
              <Menu.Item
                className={ITEM}
                onSelect={() => void handleUpdateItem({ ...current(leaf), status: 'complete' })}
              >
                Mark as complete
              </Menu.Item>
              <Menu.Separator className={SEPARATOR} />
              <Menu.Sub>
                <Menu.SubTrigger className={ITEM}>
                  Change status
                  <ChevronRight className="ml-auto h-4 w-4" aria-hidden />
                </Menu.SubTrigger>
                <Menu.Portal>
                  <Menu.SubContent className={CONTENT}>
                    {STATUS_IDS.map((status) => (
                      <Menu.Item
                        key={status}
                        className={ITEM}
                        onSelect={() => void handleUpdateItem({ ...current(leaf), status })}
                      >
                        {statusLabel(status)}
                        {leaf.status === status && <Check className="ml-auto h-4 w-4" aria-hidden />}
                      </Menu.Item>
                    ))}
                  </Menu.SubContent>
                </Menu.Portal>
              </Menu.Sub>
              <Menu.Sub>
                <Menu.SubTrigger className={ITEM}>
                  Set priority
                  <ChevronRight className="ml-auto h-4 w-4" aria-hidden />
                </Menu.SubTrigger>
                <Menu.Portal>
                  <Menu.SubContent className={CONTENT}>
                    {PRIORITIES.map((p) => (
                      <Menu.Item
                        key={p.id}
                        className={ITEM}
                        onSelect={() => void handleUpdateItem({ ...current(leaf), priority: p.id })}
                      >
                        {p.label}
                        {leaf.priority === p.id && <Check className="ml-auto h-4 w-4" aria-hidden />}
                      </Menu.Item>
                    ))}
                  </Menu.SubContent>
                </Menu.Portal>
              </Menu.Sub>
              {withFollowUp && (
                <>
                  <Menu.Separator className={SEPARATOR} />
                  <Menu.Item className={ITEM} onSelect={() => setFollowUpLeaf(current(leaf))}>
                    Set follow-up date
                  </Menu.Item>
                </>
              )}
              <Menu.Separator className={SEPARATOR} />
              <Menu.Item
                className={`${ITEM} text-red-600 dark:text-red-400`}
                onSelect={async () => {
                  if (await handleDeleteItem(leaf.id)) onDeleted?.(leaf.id);
                }}
              >
                Delete
              </Menu.Item>
            </Menu.Content>
          </Menu.Portal>
        )}
      </Menu.Root>
      {withFollowUp && (
        <FollowUpDateDialog
          leaf={followUpLeaf}
          onClose={() => setFollowUpLeaf(null)}
          onSave={(l, followUpDate) => handleUpdateItem({ ...current(l), followUpDate })}
        />
      )}
    </>
  );
}
