// ":" and a name opens a list of at most ten matching emoji (by name or tag);
// choosing one replaces the typed text by the emoji character.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { $createTextNode, type TextNode } from 'lexical';
import { EditorMenuOption } from '../menu/EditorMenu';
import { EditorTypeahead } from '../menu/EditorTypeahead';
import { $wholeTypedQuery } from '../menu/typedQuery';
import { loadEmojiData, searchEmoji, type EmojiEntry } from '../transforms/emojiData';

const TRIGGER = /(^|[^\p{L}\p{N}:])(:([\p{L}\p{N}_-]*))$/u;
const matchEmojiQuery = (text: string) => {
  const m = TRIGGER.exec(text);
  return m === null ? null : { leadOffset: m.index + m[1].length, matchingString: m[3], replaceableString: m[2] };
};

class EmojiOption extends EditorMenuOption {
  emoji: string;
  constructor(entry: EmojiEntry) {
    super(`${entry.emoji} ${entry.names[0]}`, { run: () => {} });
    this.emoji = entry.emoji;
  }
}

export function EmojiPickerPlugin() {
  const [editor] = useLexicalComposerContext();
  const [data, setData] = useState<EmojiEntry[] | null>(null);
  const [query, setQuery] = useState<string | null>(null);

  // The data set is fetched the first time a ":" query starts (it also
  // serves the ":name:" shortcut), never with the editor itself.
  useEffect(() => {
    if (query === null || data !== null) return;
    let alive = true;
    void loadEmojiData().then((list) => alive && setData(list));
    return () => {
      alive = false;
    };
  }, [query, data]);

  const options = useMemo(
    () => (data === null || query === null ? [] : searchEmoji(data, query, 10).map((e) => new EmojiOption(e))),
    [data, query],
  );

  const onSelectOption = useCallback(
    (option: EmojiOption, queryNode: TextNode | null, closeMenu: () => void) => {
      editor.update(() => {
        const typed = $wholeTypedQuery(queryNode, matchEmojiQuery);
        if (typed) {
          const text = $createTextNode(option.emoji);
          typed.replace(text);
          text.select();
        }
        closeMenu();
      });
    },
    [editor],
  );

  return (
    <EditorTypeahead
      kind="emoji"
      label="Emoji"
      triggerFn={matchEmojiQuery}
      options={options}
      onQueryChange={setQuery}
      onSelectOption={onSelectOption}
    />
  );
}
