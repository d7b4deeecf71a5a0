// A date stamp: a pill showing the date (and the time when not midnight);
// a click opens the date picker at it.
import { useRef, useState } from 'react';
import { $getNodeByKey, SKIP_DOM_SELECTION_TAG, type LexicalEditor, type NodeKey } from 'lexical';
import { $isDateTimeNode, dateTimeText } from '../../nodes/DateTimeNode';
import { DatePicker } from './DatePicker';

export function DateTimeComponent({ editor, nodeKey, dateTime }: { editor: LexicalEditor; nodeKey: NodeKey; dateTime: string }) {
  const [open, setOpen] = useState(false);
  const pill = useRef<HTMLSpanElement>(null);
  return (
    <>
      <span
        ref={pill}
        className="ve-datetime-pill"
        role="button"
        tabIndex={-1}
        onClick={() => editor.isEditable() && setOpen((o) => !o)}
      >
        {dateTimeText(dateTime)}
      </span>
      {open && pill.current && (
        <DatePicker
          anchor={pill.current}
          dateTime={dateTime}
          onClose={() => setOpen(false)}
          onEscape={() => {
            setOpen(false);
            editor.focus();
          }}
          onChange={(iso) =>
            // The keys stay in the picker: the native web view would move the
            // focus into the text with the selection the update puts back.
            editor.update(
              () => {
                const node = $getNodeByKey(nodeKey);
                if ($isDateTimeNode(node)) node.setDateTime(iso);
              },
              { tag: SKIP_DOM_SELECTION_TAG },
            )
          }
        />
      )}
    </>
  );
}
