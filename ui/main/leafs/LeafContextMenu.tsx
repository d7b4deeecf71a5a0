// Right-click quick actions for a leaf. One menu serves a whole table or card
// list: the row pressed reports its leaf, the menu acts on the current version
// of that leaf when an item is chosen.
import * as Menu from '@radix-ui/react-context-menu';
import { useState, type ReactNode } from 'react';
import type { Leaf } from '@store/records';
import { findLeaf } from '@store/findLeaf';
import {
  LEAF_MENU_ITEM as ITEM,
  LEAF_MENU_SEPARATOR as SEPARATOR,
  LeafQuickItems,
  leafMenuContentClass,
} from '@common/ui/LeafQuickMenu';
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

const CONTENT = leafMenuContentClass('z-50');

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
              <LeafQuickItems
                leaf={leaf}
                contentClassName={CONTENT}
                onChange={(change) => void handleUpdateItem({ ...current(leaf), ...change })}
              />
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
