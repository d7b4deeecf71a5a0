// A poll in the note: the question, one line per option (tick, share bar,
// count, editable text, remove) and "Add Option". A click selects it.
import { useCallback, useEffect, useRef } from 'react';
import { $getNodeByKey, CLICK_COMMAND, COMMAND_PRIORITY_LOW, type LexicalEditor, type NodeKey } from 'lexical';
import { useLexicalNodeSelection } from '@lexical/react/useLexicalNodeSelection';
import { $isPollNode, createPollOption, type PollNode, type PollOption } from '../../nodes/PollNode';
import { VOTER_NAME } from '../../nodes/pollVoter';
import { canRemoveOption, sharePercent, votesLabel, withVoteToggled } from './pollLogic';

export function PollComponent({
  editor,
  nodeKey,
  question,
  options,
}: {
  editor: LexicalEditor;
  nodeKey: NodeKey;
  question: string;
  options: PollOption[];
}) {
  const [selected, setSelected, clearSelection] = useLexicalNodeSelection(nodeKey);
  const frame = useRef<HTMLDivElement>(null);
  const editable = editor.isEditable();

  useEffect(
    () =>
      editor.registerCommand(
        CLICK_COMMAND,
        (event: MouseEvent) => {
          const target = event.target as Element;
          if (!frame.current?.contains(target) || target.closest('input, button')) return false;
          clearSelection();
          setSelected(true);
          return true;
        },
        COMMAND_PRIORITY_LOW,
      ),
    [clearSelection, editor, setSelected],
  );

  const change = useCallback(
    (fn: (options: PollOption[]) => PollOption[]) =>
      editor.update(() => {
        const node = $getNodeByKey(nodeKey);
        if ($isPollNode(node)) (node as PollNode).setOptions(fn(node.getOptions()));
      }),
    [editor, nodeKey],
  );

  const removable = canRemoveOption(options);
  return (
    <div ref={frame} className={`ve-poll ${selected ? 've-selected' : ''}`}>
      <h2 className="ve-poll-question">{question}</h2>
      {options.map((option, index) => {
        const share = sharePercent(options, option);
        return (
          <div key={option.uid} className="ve-poll-option">
            <input
              type="checkbox"
              aria-label={`Vote for option ${index + 1}`}
              checked={option.votes.includes(VOTER_NAME)}
              disabled={!editable}
              onChange={() => change((all) => withVoteToggled(all, option.uid, VOTER_NAME))}
            />
            <div className="ve-poll-bar-box">
              <div className="ve-poll-bar" style={{ width: `${share}%` }} />
              <span className="ve-poll-votes">{votesLabel(option.votes.length)}</span>
              <OptionText
                value={option.text}
                placeholder={`Option ${index + 1}`}
                disabled={!editable}
                onChange={(text) => change((all) => all.map((o) => (o.uid === option.uid ? { ...o, text } : o)))}
              />
            </div>
            <button
              type="button"
              aria-label="Remove"
              className="ve-poll-remove"
              disabled={!editable || !removable}
              onClick={() => change((all) => all.filter((o) => o.uid !== option.uid))}
            >
              ×
            </button>
          </div>
        );
      })}
      <button
        type="button"
        className="ve-poll-add"
        disabled={!editable}
        onClick={() => change((all) => [...all, createPollOption()])}
      >
        Add Option
      </button>
    </div>
  );
}

// Each keystroke is written into the node; the field keeps the caret where
// it was when the node's new text comes back.
function OptionText({
  value,
  placeholder,
  disabled,
  onChange,
}: {
  value: string;
  placeholder: string;
  disabled: boolean;
  onChange: (text: string) => void;
}) {
  const input = useRef<HTMLInputElement>(null);
  const caret = useRef<number | null>(null);
  useEffect(() => {
    const el = input.current;
    if (el && caret.current !== null && document.activeElement === el) {
      el.setSelectionRange(caret.current, caret.current);
    }
  }, [value]);
  return (
    <input
      ref={input}
      className="ve-poll-text"
      value={value}
      placeholder={placeholder}
      disabled={disabled}
      onKeyDown={(e) => e.stopPropagation()}
      onChange={(e) => {
        caret.current = e.target.selectionStart;
        onChange(e.target.value);
      }}
    />
  );
}
