// One typeahead menu of the editor (slash commands, emoji, mentions, note
// references): the framework's typeahead placed in the editor's frame, drawn
// as an editor menu list, and reported to the surrounding dialog while shown.
import { useState } from "react";
import {
  LexicalTypeaheadMenuPlugin,
  type TriggerFn,
} from "@lexical/react/LexicalTypeaheadMenuPlugin";
import type { TextNode } from "lexical";
import type { EditorMenuKind } from "../editor/menuContext";
import { EditorMenuList, type EditorMenuOption } from "./EditorMenu";
import { useMenuParent } from "./useMenuParent";
import { useReportMenuOpen } from "./useReportMenuOpen";

interface EditorTypeaheadProps<T extends EditorMenuOption> {
  kind: EditorMenuKind;
  /** The list's accessible name. */
  label: string;
  heading?: string;
  triggerFn: TriggerFn;
  options: T[];
  onQueryChange: (query: string | null) => void;
  onSelectOption: (
    option: T,
    queryNode: TextNode | null,
    closeMenu: () => void,
  ) => void;
}

export function EditorTypeahead<T extends EditorMenuOption>({
  kind,
  label,
  heading,
  triggerFn,
  options,
  onQueryChange,
  onSelectOption,
}: EditorTypeaheadProps<T>) {
  const parent = useMenuParent();
  const [open, setOpen] = useState(false);
  useReportMenuOpen(kind, open && options.length > 0);
  return (
    <LexicalTypeaheadMenuPlugin<T>
      onQueryChange={onQueryChange}
      onSelectOption={onSelectOption}
      triggerFn={triggerFn}
      options={options}
      parent={parent}
      onOpen={() => setOpen(true)}
      onClose={() => setOpen(false)}
      menuRenderFn={(
        anchor,
        { selectedIndex, selectOptionAndCleanUp, setHighlightedIndex },
      ) => (
        <EditorMenuList
          anchor={anchor.current}
          label={label}
          heading={heading}
          options={options}
          selectedIndex={selectedIndex}
          onChoose={selectOptionAndCleanUp}
          onHighlight={setHighlightedIndex}
        />
      )}
    />
  );
}
