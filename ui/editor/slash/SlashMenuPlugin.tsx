// The slash menu: "/" at the start of a line or after a space or "(" opens
// the command list, filtered as the query grows; the typed "/" and query
// are removed before the command runs.
import { useCallback, useMemo, useState } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { LexicalTypeaheadMenuPlugin } from '@lexical/react/LexicalTypeaheadMenuPlugin';
import type { TextNode } from 'lexical';
import { EditorMenuList, type EditorMenuOption } from '../menu/EditorMenu';
import { useMenuParent } from '../menu/useMenuParent';
import { useReportMenuOpen } from '../menu/useReportMenuOpen';
import { useCreateLeaf } from '../editor/createLeaf';
import { useLeafContext } from '../editor/leafContext';
import { $wholeTypedQuery } from '../menu/typedQuery';
import { matchSlashQuery } from './slashQuery';
import { slashOptions, type SlashContext } from './slashCommands';
import { NewNoteDialog } from './NewNoteDialog';

export function SlashMenuPlugin() {
  const [editor] = useLexicalComposerContext();
  const parent = useMenuParent();
  const createLeaf = useCreateLeaf();
  const { leafTypes } = useLeafContext();
  const [query, setQuery] = useState<string | null>(null);
  const [newNoteOpen, setNewNoteOpen] = useState(false);
  const [open, setOpen] = useState(false);

  const canCreate = !!createLeaf && leafTypes.length > 0;
  const ctx = useMemo<SlashContext>(
    () => ({ editor, openNewNote: canCreate ? () => setNewNoteOpen(true) : undefined }),
    [editor, canCreate],
  );
  const options = useMemo(() => slashOptions(query ?? '', ctx), [query, ctx]);
  useReportMenuOpen('command', open && options.length > 0);

  const onSelectOption = useCallback(
    (option: EditorMenuOption, queryNode: TextNode | null, closeMenu: () => void) => {
      editor.update(() => {
        $wholeTypedQuery(queryNode, matchSlashQuery)?.remove();
      });
      closeMenu();
      option.run();
    },
    [editor],
  );

  return (
    <>
      <LexicalTypeaheadMenuPlugin<EditorMenuOption>
        onQueryChange={setQuery}
        onSelectOption={onSelectOption}
        triggerFn={(text) => matchSlashQuery(text)}
        options={options}
        parent={parent}
        onOpen={() => setOpen(true)}
        onClose={() => setOpen(false)}
        menuRenderFn={(anchor, { selectedIndex, selectOptionAndCleanUp, setHighlightedIndex }) => (
          <EditorMenuList
            anchor={anchor.current}
            label="Commands"
            options={options}
            selectedIndex={selectedIndex}
            onChoose={selectOptionAndCleanUp}
            onHighlight={setHighlightedIndex}
          />
        )}
      />
      {canCreate && (
        <NewNoteDialog
          open={newNoteOpen}
          leafTypes={leafTypes}
          onClose={() => setNewNoteOpen(false)}
          onCreate={(typeId, title) => void createLeaf!(typeId, title)}
        />
      )}
    </>
  );
}
