// The right-click menu of a reference: it changes the referenced leaf through
// the host (status, priority, follow-up date) or opens it in its own window.
// The edited document itself does not change.
import * as Menu from '@radix-ui/react-context-menu';
import { useState, type ReactNode } from 'react';
import { Check, ChevronRight } from 'lucide-react';
import type { Leaf } from '@store/records';
import { STATUS_IDS, statusLabel } from '@common/status';
import { PRIORITIES } from '@common/priority';
import { FollowUpDateDialog } from '@common/followUp/FollowUpDateDialog';
import { useLeafContext } from '../editor/leafContext';
import { EDITOR_POPUP_ATTRIBUTE } from '../editor/menuContext';

const POPUP = { [EDITOR_POPUP_ATTRIBUTE]: '' };
const CONTENT =
  'z-[70] min-w-[200px] rounded-md border border-gray-200 bg-white p-1 text-sm text-gray-800 shadow-lg dark:border-gray-700 dark:bg-gray-800 dark:text-gray-100';
const ITEM =
  'flex cursor-default select-none items-center gap-2 rounded px-2 py-1.5 outline-none data-[highlighted]:bg-gray-100 data-[disabled]:font-semibold data-[disabled]:text-gray-500 dark:data-[highlighted]:bg-gray-700 dark:data-[disabled]:text-gray-400';
const SEPARATOR = 'my-1 h-px bg-gray-200 dark:bg-gray-700';

export function ReferenceMenu({ leaf, children }: { leaf: Leaf; children: ReactNode }) {
  const { leafs, onUpdateLeaf, onOpenInNewWindow } = useLeafContext();
  const [followUpFor, setFollowUpFor] = useState<Leaf | null>(null);
  // The context's newest copy when the row is chosen, so that one change does not undo another.
  const latest = () => leafs.find((l) => l.id === leaf.id) ?? leaf;
  const update = (change: Partial<Leaf>) => void onUpdateLeaf?.({ ...latest(), ...change });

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
            <Menu.Item className={ITEM} onSelect={() => update({ status: 'complete' })}>
              Mark as complete
            </Menu.Item>
            <Menu.Separator className={SEPARATOR} />
            <Menu.Sub>
              <Menu.SubTrigger className={ITEM}>
                Change status
                <ChevronRight className="ml-auto h-4 w-4" aria-hidden />
              </Menu.SubTrigger>
              <Menu.Portal>
                <Menu.SubContent {...POPUP} className={CONTENT}>
                  {STATUS_IDS.map((status) => (
                    <Menu.Item key={status} className={ITEM} onSelect={() => update({ status })}>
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
                <Menu.SubContent {...POPUP} className={CONTENT}>
                  {PRIORITIES.map((p) => (
                    <Menu.Item key={p.id} className={ITEM} onSelect={() => update({ priority: p.id })}>
                      {p.label}
                      {leaf.priority === p.id && <Check className="ml-auto h-4 w-4" aria-hidden />}
                    </Menu.Item>
                  ))}
                </Menu.SubContent>
              </Menu.Portal>
            </Menu.Sub>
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
