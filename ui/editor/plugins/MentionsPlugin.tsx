// "@" and part of a name offer up to five people from the built-in list, half
// a second later (remembered per query); choosing one replaces the typed text
// by a mention. Mentions are only names: no link to leafs or tags.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import type { TextNode } from 'lexical';
import { User } from 'lucide-react';
import { EditorMenuOption } from '../menu/EditorMenu';
import { EditorTypeahead } from '../menu/EditorTypeahead';
import { $wholeTypedQuery } from '../menu/typedQuery';
import { matchSlashQuery } from '../slash/slashQuery';
import { $createMentionNode } from '../nodes/MentionNode';
import { MentionLookup, matchMentionQuery } from '../mentions/mentionQuery';

class MentionOption extends EditorMenuOption {
  name: string;
  constructor(name: string) {
    super(name, { icon: <User size={14} />, run: () => {} });
    this.name = name;
  }
}

const trigger = (text: string) => (matchSlashQuery(text) !== null ? null : matchMentionQuery(text));

export function MentionsPlugin() {
  const [editor] = useLexicalComposerContext();
  const lookup = useRef(new MentionLookup()).current;
  const [query, setQuery] = useState<string | null>(null);
  const [answer, setAnswer] = useState<{ query: string; names: string[] } | null>(null);

  useEffect(() => {
    if (query === null) return;
    return lookup.ask(query, (names) => setAnswer({ query, names }));
  }, [lookup, query]);

  const options = useMemo(
    () => (query !== null && answer?.query === query ? answer.names.map((n) => new MentionOption(n)) : []),
    [answer, query],
  );

  const onSelectOption = useCallback(
    (option: MentionOption, queryNode: TextNode | null, closeMenu: () => void) => {
      editor.update(() => {
        const typed = $wholeTypedQuery(queryNode, trigger);
        const mention = $createMentionNode(option.name);
        if (typed) typed.replace(mention);
        mention.select();
      });
      closeMenu();
    },
    [editor],
  );

  return (
    <EditorTypeahead
      kind="mention"
      label="People"
      triggerFn={trigger}
      options={options}
      onQueryChange={setQuery}
      onSelectOption={onSelectOption}
    />
  );
}
