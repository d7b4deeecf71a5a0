// A sticky note floating over the note at its stored offset. Dragging its
// own background moves it (stored on release); "X" deletes it; the colour
// button switches yellow and pink; its text is a small plain-text editor.
import { useEffect, useRef, useState } from 'react';
import { $getNodeByKey, type LexicalEditor, type NodeKey } from 'lexical';
import { $isStickyNode, type StickyColor, type StickyNode } from '../../nodes/StickyNode';
import type { NestedDocument } from '../../nodes/nestedDocument';
import { NestedDocumentEditor } from '../nested/NestedDocumentEditor';

export function StickyComponent({
  editor,
  nodeKey,
  x,
  y,
  color,
  caption,
}: {
  editor: LexicalEditor;
  nodeKey: NodeKey;
  x: number;
  y: number;
  color: StickyColor;
  caption: NestedDocument;
}) {
  const [drag, setDrag] = useState<{ x: number; y: number } | null>(null);
  const [settled, setSettled] = useState(false);
  const note = useRef<HTMLDivElement>(null);

  // Gliding starts only once the note has been drawn where it opened.
  useEffect(() => {
    const timer = setTimeout(() => setSettled(true), 300);
    return () => clearTimeout(timer);
  }, []);

  const update = (fn: (node: StickyNode) => void) =>
    editor.update(() => {
      const node = $getNodeByKey(nodeKey);
      if ($isStickyNode(node)) fn(node);
    });

  const startDrag = (event: React.PointerEvent) => {
    if (event.target !== note.current || !editor.isEditable()) return;
    event.preventDefault();
    const x0 = event.clientX - x;
    const y0 = event.clientY - y;
    let last = { x, y };
    const move = (e: PointerEvent) => {
      last = { x: Math.max(0, e.clientX - x0), y: Math.max(0, e.clientY - y0) };
      setDrag(last);
    };
    const up = () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', up);
      setDrag(null);
      if (last.x !== x || last.y !== y) update((node) => node.setPosition(last.x, last.y));
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up);
  };

  const at = drag ?? { x, y };
  return (
    <div
      ref={note}
      className={`ve-sticky ve-sticky-${color}`}
      style={{
        position: 'absolute',
        left: at.x,
        top: at.y,
        transition: settled && !drag ? 'left 0.3s, top 0.3s' : undefined,
      }}
      onPointerDown={startDrag}
    >
      <div className="ve-sticky-buttons">
        <button
          type="button"
          aria-label="Change sticky note color"
          title="Color"
          className="ve-sticky-color"
          onClick={() => update((node) => node.toggleColor())}
        >
          ●
        </button>
        <button
          type="button"
          aria-label="Delete sticky note"
          title="Delete"
          className="ve-sticky-delete"
          onClick={() => update((node) => node.remove())}
        >
          X
        </button>
      </div>
      <NestedDocumentEditor
        parent={editor}
        document={caption}
        plainText
        placeholder="What's up?"
        ariaLabel="Sticky note"
        className="ve-sticky-text"
        onChange={(doc) => update((node) => node.setCaption(doc))}
      />
    </div>
  );
}
