// The handle left of the hovered block (wide windows only): "+" adds an
// empty paragraph below (above with Alt or Ctrl) and the grip drags the block.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { DraggableBlockPlugin_EXPERIMENTAL } from '@lexical/react/LexicalDraggableBlockPlugin';
import { $createParagraphNode, $getNearestNodeFromDOMNode } from 'lexical';
import { GripVertical, Plus } from 'lucide-react';
import './floating.css';

const HANDLE_CLASS = 've-block-handle';
const isOnHandle = (element: HTMLElement) => !!element.closest(`.${HANDLE_CLASS}`);

export function BlockHandle() {
  const [editor] = useLexicalComposerContext();
  const menu = useRef<HTMLDivElement>(null);
  const line = useRef<HTMLDivElement>(null);
  const hovered = useRef<HTMLElement | null>(null);
  const [scroller, setScroller] = useState<HTMLElement | null>(null);

  useEffect(
    () =>
      editor.registerRootListener((root) => {
        setScroller(root?.parentElement ?? null);
        const frame = root?.closest('.ve-note-editor');
        frame?.classList.add('ve-has-handle');
      }),
    [editor],
  );
  useEffect(
    () => () => {
      editor.getRootElement()?.closest('.ve-note-editor')?.classList.remove('ve-has-handle');
    },
    [editor],
  );

  const addParagraph = useCallback(
    (before: boolean) => {
      const block = hovered.current;
      if (!block) return;
      editor.update(() => {
        const node = $getNearestNodeFromDOMNode(block);
        if (!node) return;
        const paragraph = $createParagraphNode();
        if (before) node.insertBefore(paragraph);
        else node.insertAfter(paragraph);
        paragraph.select();
      });
      editor.focus();
    },
    [editor],
  );

  if (!scroller) return null;
  return (
    <DraggableBlockPlugin_EXPERIMENTAL
      anchorElem={scroller}
      menuRef={menu}
      targetLineRef={line}
      isOnMenu={isOnHandle}
      onElementChanged={(el) => {
        hovered.current = el;
      }}
      menuComponent={
        <div ref={menu} className={HANDLE_CLASS}>
          <button
            type="button"
            tabIndex={-1}
            aria-label="Click to add below"
            title="Click to add below"
            onClick={(e) => addParagraph(e.altKey || e.ctrlKey)}
          >
            <Plus size={14} />
          </button>
          <span className="ve-grip" aria-label="Drag to move" title="Drag to move">
            <GripVertical size={14} />
          </span>
        </div>
      }
      targetLineComponent={<div ref={line} className="ve-drop-line" />}
    />
  );
}
