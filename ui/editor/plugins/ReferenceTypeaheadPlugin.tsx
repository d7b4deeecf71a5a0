// "{{" and a title fragment list the context's leafs, newest change first, a
// page of 20 at a time; choosing one removes the typed text and hands the
// leaf on to the field chooser.
import { useCallback, useMemo, useState } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import type { TextNode } from 'lexical';
import type { Leaf } from '@store/records';
import { EditorMenuOption } from '../menu/EditorMenu';
import { EditorTypeahead } from '../menu/EditorTypeahead';
import { $wholeTypedQuery } from '../menu/typedQuery';
import { useLeafContext } from '../editor/leafContext';
import { REFERENCE_PAGE, matchReferenceTrigger, referenceCandidates } from '../references/candidates';
import { capitalized } from '../references/fields';

const LOAD_MORE = 'Load more…';

class LeafOption extends EditorMenuOption {
  leaf: Leaf | null;
  constructor(leaf: Leaf | null) {
    super(leaf ? leaf.title : LOAD_MORE, {
      key: leaf ? leaf.id : 'load-more',
      detail: leaf ? capitalized(leaf.status) : undefined,
      run: () => {},
    });
    this.leaf = leaf;
  }
}

export function ReferenceTypeaheadPlugin({ onPick }: { onPick: (leaf: Leaf) => void }) {
  const [editor] = useLexicalComposerContext();
  const { leafs } = useLeafContext();
  const [query, setQuery] = useState<string | null>(null);
  const [shownCount, setShownCount] = useState(REFERENCE_PAGE);

  const onQueryChange = useCallback((q: string | null) => {
    setQuery(q);
    setShownCount(REFERENCE_PAGE);
  }, []);

  const options = useMemo(() => {
    if (query === null) return [];
    const all = referenceCandidates(leafs, query);
    const page = all.slice(0, shownCount).map((l) => new LeafOption(l));
    return all.length > shownCount ? [...page, new LeafOption(null)] : page;
  }, [leafs, query, shownCount]);

  const onSelectOption = useCallback(
    (option: LeafOption, queryNode: TextNode | null, closeMenu: () => void) => {
      if (option.leaf === null) {
        setShownCount((n) => n + REFERENCE_PAGE);
        return;
      }
      const leaf = option.leaf;
      editor.update(() => {
        $wholeTypedQuery(queryNode, matchReferenceTrigger)?.remove();
      });
      closeMenu();
      onPick(leaf);
    },
    [editor, onPick],
  );

  return (
    <EditorTypeahead
      kind="reference"
      label="Notes to reference"
      heading="Select note to reference"
      triggerFn={matchReferenceTrigger}
      options={options}
      onQueryChange={onQueryChange}
      onSelectOption={onSelectOption}
    />
  );
}
