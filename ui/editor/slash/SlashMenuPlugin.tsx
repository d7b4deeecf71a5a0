// The slash menu: "/" at the start of a line or after a space or "(" opens
// the command list, filtered as the query grows; the typed "/" and query
// are removed before the command runs.
import { useCallback, useMemo, useState } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import type { TextNode } from 'lexical';
import type { EditorMenuOption } from '../menu/EditorMenu';
import { EditorTypeahead } from '../menu/EditorTypeahead';
import { useCreateLeaf } from '../editor/createLeaf';
import { useLeafContext } from '../editor/leafContext';
import { $wholeTypedQuery } from '../menu/typedQuery';
import { matchSlashQuery } from './slashQuery';
import { slashOptions, type SlashContext } from './slashCommands';
import { NewNoteDialog } from './NewNoteDialog';

export function SlashMenuPlugin() {
  const [editor] = useLexicalComposerContext();
  const createLeaf = useCreateLeaf();
  const { leafTypes } = useLeafContext();
  const [query, setQuery] = useState<string | null>(null);
  const [newNoteOpen, setNewNoteOpen] = useState(false);

  const canCreate = !!createLeaf && leafTypes.length > 0;
  const ctx = useMemo<SlashContext>(
    () => ({ editor, openNewNote: canCreate ? () => setNewNoteOpen(true) : undefined }),
    [editor, canCreate],
  );
  const options = useMemo(() => slashOptions(query ?? '', ctx), [query, ctx]);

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
      <EditorTypeahead
        kind="command"
        label="Commands"
        triggerFn={(text) => matchSlashQuery(text)}
        options={options}
        onQueryChange={setQuery}
        onSelectOption={onSelectOption}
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
