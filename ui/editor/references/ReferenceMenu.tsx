// The right-click menu of a reference: it changes the referenced leaf through
// the host (status, priority, follow-up date) or opens it in its own window.
// The edited document itself does not change.
import * as Menu from '@radix-ui/react-context-menu';
import { useState, type ReactNode } from 'react';
import type { Leaf } from '@store/records';
import {
  LEAF_MENU_ITEM as ITEM,
  LEAF_MENU_SEPARATOR as SEPARATOR,
  LeafQuickItems,
  leafMenuContentClass,
  type LeafQuickChange,
} from '@common/ui/LeafQuickMenu';
import { FollowUpDateDialog } from '@common/followUp/FollowUpDateDialog';
import { useLeafContext } from '../editor/leafContext';
import { EDITOR_POPUP_ATTRIBUTE } from '../editor/menuContext';

const POPUP = { [EDITOR_POPUP_ATTRIBUTE]: '' };
const CONTENT = leafMenuContentClass('z-[70]');

export function ReferenceMenu({ leaf, children }: { leaf: Leaf; children: ReactNode }) {
  const { leafs, onUpdateLeaf, onOpenInNewWindow } = useLeafContext();
  const [followUpFor, setFollowUpFor] = useState<Leaf | null>(null);
  // The context's newest copy when the row is chosen, so that one change does not undo another.
  const latest = () => leafs.find((l) => l.id === leaf.id) ?? leaf;
  const update = (change: LeafQuickChange) => void onUpdateLeaf?.({ ...latest(), ...change });

  return (
    <>
      <Menu.Root modal={false}>
        <Menu.Trigger>{children}</Menu.Trigger>
        <Menu.Portal>
          <Menu.Content {...POPUP} className={CONTENT} aria-label="Reference" onCloseAutoFocus={(e) => e.preventDefault()}>
            <Menu.Item className={ITEM} disabled>
              <span className="max-w-[240px] truncate">{leaf.title}</span>
            </Menu.Item>
            <Menu.Separator className={SEPARATOR} />
            {onOpenInNewWindow && (
              <>
                <Menu.Item className={ITEM} onSelect={() => void onOpenInNewWindow(latest())}>
                  Open in separate window
                </Menu.Item>
                <Menu.Separator className={SEPARATOR} />
              </>
            )}
            <LeafQuickItems leaf={leaf} contentClassName={CONTENT} layerAttributes={POPUP} onChange={update} />
            <Menu.Separator className={SEPARATOR} />
            <Menu.Item className={ITEM} onSelect={() => setFollowUpFor(latest())}>
              Set follow-up date
            </Menu.Item>
          </Menu.Content>
        </Menu.Portal>
      </Menu.Root>
      <FollowUpDateDialog
        leaf={followUpFor}
        layerAttributes={POPUP}
        onClose={() => setFollowUpFor(null)}
        onSave={async (target, followUpDate) => {
          await onUpdateLeaf?.({ ...(leafs.find((l) => l.id === target.id) ?? target), followUpDate });
        }}
      />
    </>
  );
}
