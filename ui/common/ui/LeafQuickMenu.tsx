// The quick actions every leaf menu offers, whoever shows it: the leaf tables'
// right-click menu and a reference's menu in a note. One copy, so the two
// menus cannot drift in wording, order or check marks.
import * as Menu from "@radix-ui/react-context-menu";
import { Check, ChevronRight } from "lucide-react";
import type { Leaf } from "@store/records";
import { STATUS_IDS, statusLabel } from "@common/status";
import { PRIORITIES } from "@common/priority";

/** The look of the menu's panel; `layer` sets how high it stacks. */
export function leafMenuContentClass(layer: "z-50" | "z-[70]"): string {
  return `${layer} min-w-[200px] rounded-md border border-gray-200 bg-white p-1 text-sm text-gray-800 shadow-lg dark:border-gray-700 dark:bg-gray-800 dark:text-gray-100`;
}

export const LEAF_MENU_ITEM =
  "flex cursor-default select-none items-center gap-2 rounded px-2 py-1.5 outline-none data-[highlighted]:bg-gray-100 data-[disabled]:font-semibold data-[disabled]:text-gray-500 dark:data-[highlighted]:bg-gray-700 dark:data-[disabled]:text-gray-400";
export const LEAF_MENU_SEPARATOR = "my-1 h-px bg-gray-200 dark:bg-gray-700";

export type LeafQuickChange = Partial<Pick<Leaf, "status" | "priority">>;

interface LeafQuickItemsProps {
  /** The leaf as the menu was opened on: its status and priority get the check marks. */
  leaf: Leaf;
  onChange: (change: LeafQuickChange) => void;
  contentClassName: string;
  /** Marks the submenus' panels as part of the layer the menu lives in. */
  layerAttributes?: Record<string, string>;
}

/** "Mark as complete", then the "Change status" and "Set priority" submenus. */
export function LeafQuickItems({
  leaf,
  onChange,
  contentClassName,
  layerAttributes,
}: LeafQuickItemsProps) {
  return (
    <>
      <Menu.Item
        className={LEAF_MENU_ITEM}
        onSelect={() => onChange({ status: "complete" })}
      >
        Mark as complete
      </Menu.Item>
      <Menu.Separator className={LEAF_MENU_SEPARATOR} />
      <ChoiceSubmenu
        label="Change status"
        choices={STATUS_IDS.map((status) => ({ id: status, label: statusLabel(status) }))}
        current={leaf.status}
        onChoose={(status) => onChange({ status })}
        contentClassName={contentClassName}
        layerAttributes={layerAttributes}
      />
      <ChoiceSubmenu
        label="Set priority"
        choices={PRIORITIES}
        current={leaf.priority}
        onChoose={(priority) => onChange({ priority })}
        contentClassName={contentClassName}
        layerAttributes={layerAttributes}
      />
    </>
  );
}

interface ChoiceSubmenuProps<Id extends string> {
  label: string;
  choices: ReadonlyArray<{ id: Id; label: string }>;
  /** The choice that gets the check mark. */
  current: string;
  onChoose: (id: Id) => void;
  contentClassName: string;
  layerAttributes?: Record<string, string>;
}

function ChoiceSubmenu<Id extends string>({
  label,
  choices,
  current,
  onChoose,
  contentClassName,
  layerAttributes,
}: ChoiceSubmenuProps<Id>) {
  return (
    <Menu.Sub>
      <Menu.SubTrigger className={LEAF_MENU_ITEM}>
        {label}
        <ChevronRight className="ml-auto h-4 w-4" aria-hidden />
      </Menu.SubTrigger>
      <Menu.Portal>
        <Menu.SubContent {...layerAttributes} className={contentClassName}>
          {choices.map((choice) => (
            <Menu.Item key={choice.id} className={LEAF_MENU_ITEM} onSelect={() => onChoose(choice.id)}>
              {choice.label}
              {current === choice.id && <Check className="ml-auto h-4 w-4" aria-hidden />}
            </Menu.Item>
          ))}
        </Menu.SubContent>
      </Menu.Portal>
    </Menu.Sub>
  );
}
