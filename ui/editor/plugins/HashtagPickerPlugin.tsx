// Offers the existing tags while a hashtag is typed. Typing "#" arms it;
// Space, Escape (which then closes only the picker) and a choice disarm it.
// Tab and Shift+Tab move the highlight, wrapping; Enter or a click choose.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { LexicalNodeMenuPlugin } from '@lexical/react/LexicalNodeMenuPlugin';
import { $createHashtagNode, $isHashtagNode } from '@lexical/hashtag';
import { $isCodeNode } from '@lexical/code';
import { mergeRegister } from '@lexical/utils';
import {
  $createTextNode,
  $getNodeByKey,
  $getSelection,
  $isRangeSelection,
  $isTextNode,
  COMMAND_PRIORITY_HIGH,
  KEY_DOWN_COMMAND,
  KEY_ESCAPE_COMMAND,
  KEY_TAB_COMMAND,
  type NodeKey,
  type TextNode,
} from 'lexical';
import type { Tag } from '@store/records';
import { EditorMenuList, EditorMenuOption } from '../menu/EditorMenu';
import { useMenuParent } from '../menu/useMenuParent';
import { useReportMenuOpen } from '../menu/useReportMenuOpen';
import { useLeafContext } from '../editor/leafContext';
import { hashtagOptions, matchHashtagQuery } from '../hashtags/pickerQuery';
import { isWholeHashtag } from '../hashtags/hashtagRule';
import { LOAD_TAG } from './DocumentSyncPlugin';

class TagOption extends EditorMenuOption {
  tag: Tag;
  constructor(tag: Tag) {
    super(`#${tag.name}`, { key: tag.id, run: () => {} });
    this.tag = tag;
  }
}

/** The text the picker would replace: a whole hashtag node, or "#" and the query in plain text. */
interface Target {
  key: NodeKey;
  query: string;
  start: number;
  end: number;
}

function $pickerTarget(): Target | null {
  const selection = $getSelection();
  if (!$isRangeSelection(selection) || !selection.isCollapsed() || selection.anchor.type !== 'text') return null;
  const node = selection.anchor.getNode();
  if (!$isTextNode(node) || $isCodeNode(node.getParent())) return null;
  const text = node.getTextContent();
  if ($isHashtagNode(node)) {
    return /^[#＃]/.test(text) ? { key: node.getKey(), query: text.slice(1), start: 0, end: text.length } : null;
  }
  if (!node.isSimpleText()) return null;
  const offset = selection.anchor.offset;
  const match = matchHashtagQuery(text.slice(0, offset));
  return match === null ? null : { key: node.getKey(), query: match.matchingString, start: match.leadOffset, end: offset };
}

/** The character just before a collapsed caret in text, or null. */
function $charBeforeCaret(): string | null {
  const selection = $getSelection();
  if (!$isRangeSelection(selection) || !selection.isCollapsed() || selection.anchor.type !== 'text') return null;
  const offset = selection.anchor.offset;
  return offset === 0 ? null : selection.anchor.getNode().getTextContent().charAt(offset - 1);
}

const sameTarget = (a: Target | null, b: Target | null) =>
  a === b || (!!a && !!b && a.key === b.key && a.query === b.query && a.start === b.start && a.end === b.end);

export function HashtagPickerPlugin() {
  const [editor] = useLexicalComposerContext();
  const parent = useMenuParent();
  const { allTags } = useLeafContext();
  const [target, setTarget] = useState<Target | null>(null);
  const [open, setOpen] = useState(false);
  const armed = useRef(false);
  const highlight = useRef<{ index: number | null; set: (i: number) => void } | null>(null);
  const enabled = allTags.length > 0;

  const options = useMemo(() => (target === null ? [] : hashtagOptions(allTags, target.query).map((t) => new TagOption(t))), [allTags, target]);
  const shown = open && options.length > 0;
  useReportMenuOpen('hashtag', shown);

  useEffect(() => {
    const follow = () => {
      const next = armed.current && enabled ? editor.getEditorState().read($pickerTarget) : null;
      setTarget((now) => (sameTarget(now, next) ? now : next));
    };
    return mergeRegister(
      editor.registerUpdateListener(({ dirtyLeaves, tags }) => {
        // What was just typed before the caret arms or disarms the picker as
        // well: key names are not the same in every web view and input method.
        if (dirtyLeaves.size > 0 && !tags.has(LOAD_TAG)) {
          const typed = editor.getEditorState().read($charBeforeCaret);
          if (typed === '#' || typed === '＃') armed.current = true;
          else if (typed !== null && /\s/.test(typed)) armed.current = false;
        }
        follow();
      }),
      editor.registerCommand(
        KEY_DOWN_COMMAND,
        (event) => {
          if (event.key === '#' || event.key === '＃') armed.current = true;
          else if (event.key === ' ') armed.current = false;
          return false;
        },
        COMMAND_PRIORITY_HIGH,
      ),
      editor.registerCommand(
        KEY_ESCAPE_COMMAND,
        () => {
          armed.current = false;
          follow();
          return false;
        },
        COMMAND_PRIORITY_HIGH,
      ),
    );
  }, [editor, enabled]);

  useEffect(() => {
    if (!shown) return;
    return editor.registerCommand(
      KEY_TAB_COMMAND,
      (event) => {
        const h = highlight.current;
        if (!h) return false;
        event.preventDefault();
        const count = options.length;
        const at = h.index ?? -1;
        h.set(event.shiftKey ? (at - 1 + count) % count : (at + 1) % count);
        return true;
      },
      COMMAND_PRIORITY_HIGH,
    );
  }, [editor, shown, options.length]);

  const onSelectOption = useCallback(
    (option: TagOption, _node: TextNode | null, closeMenu: () => void) => {
      if (!target) return;
      editor.update(() => {
        const node = $getNodeByKey(target.key);
        if (!$isTextNode(node)) return;
        const text = `#${option.tag.name}`;
        let placed: TextNode;
        if ($isHashtagNode(node)) placed = node.setTextContent(text);
        else {
          const parts = node.splitText(target.start, target.end);
          const typed = target.start === 0 ? parts[0] : parts[1];
          placed = isWholeHashtag(text) ? $createHashtagNode(text) : $createTextNode(text);
          typed.replace(placed);
        }
        placed.selectEnd();
      });
      armed.current = false;
      setTarget(null);
      closeMenu();
    },
    [editor, target],
  );

  return (
    <LexicalNodeMenuPlugin<TagOption>
      // A hashtag made from the typed text is a new node: the menu anchors anew.
      key={target?.key ?? 'none'}
      nodeKey={options.length > 0 ? (target?.key ?? null) : null}
      onSelectOption={onSelectOption}
      options={options}
      parent={parent}
      onOpen={() => setOpen(true)}
      onClose={() => setOpen(false)}
      menuRenderFn={(anchor, { selectedIndex, selectOptionAndCleanUp, setHighlightedIndex }) => {
        highlight.current = { index: selectedIndex, set: setHighlightedIndex };
        return (
          <EditorMenuList
            anchor={anchor.current}
            label="Tags"
            options={options}
            selectedIndex={selectedIndex}
            onChoose={selectOptionAndCleanUp}
            onHighlight={setHighlightedIndex}
          />
        );
      }}
    />
  );
}
