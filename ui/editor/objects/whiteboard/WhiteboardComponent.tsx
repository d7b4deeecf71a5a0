// A drawing in the note: its scene exported as SVG at the stored size
// (natural size when none). A click selects it; a double click or the edit
// button of a selected drawing opens the whiteboard dialog; selected
// drawings have resize handles, and the new size is stored on release.
import { useEffect, useRef, useState } from 'react';
import { $getNodeByKey, CLICK_COMMAND, COMMAND_PRIORITY_LOW, type LexicalEditor, type NodeKey } from 'lexical';
import { useLexicalNodeSelection } from '@lexical/react/useLexicalNodeSelection';
import { $isWhiteboardNode } from '../../nodes/WhiteboardNode';
import { OPEN_WHITEBOARD_COMMAND } from '../whiteboardCommands';
import type { Handle } from '../image/resizeLimits';
import { dragToResize } from '../image/resizeDrag';
import { loadExcalidraw } from './excalidrawLoader';
import { readScene } from './whiteboardScene';
import { rememberRenderedDrawing } from './renderedDrawings';

const HANDLES: Handle[] = ['e', 'se', 's'];

export function WhiteboardComponent({
  editor,
  nodeKey,
  data,
  width,
  height,
}: {
  editor: LexicalEditor;
  nodeKey: NodeKey;
  data: string;
  width?: number;
  height?: number;
}) {
  const [selected, setSelected, clearSelection] = useLexicalNodeSelection(nodeKey);
  const [svg, setSvg] = useState<SVGSVGElement | null>(null);
  const [live, setLive] = useState<{ width: number; height: number } | null>(null);
  const box = useRef<HTMLSpanElement>(null);
  const holder = useRef<HTMLSpanElement>(null);

  useEffect(() => {
    let current = true;
    const scene = readScene(data);
    loadExcalidraw()
      .then((mod) =>
        mod.exportToSvg({
          elements: scene.elements.filter((e) => !e.isDeleted) as never,
          appState: { ...scene.appState, exportBackground: false } as never,
          files: scene.files as never,
        }),
      )
      .then(
        (element) => {
          rememberRenderedDrawing(data, element.outerHTML);
          if (current) setSvg(element);
        },
        () => current && setSvg(null),
      );
    return () => {
      current = false;
    };
  }, [data]);

  useEffect(() => {
    const el = holder.current;
    if (!el) return;
    el.replaceChildren();
    if (!svg) return;
    const size = live ?? { width, height };
    if (size.width) svg.setAttribute('width', String(size.width));
    if (size.height) svg.setAttribute('height', String(size.height));
    svg.style.display = 'block';
    el.append(svg);
  }, [svg, live, width, height]);

  useEffect(
    () =>
      editor.registerCommand(
        CLICK_COMMAND,
        (event: MouseEvent) => {
          if (!box.current?.contains(event.target as Node) || (event.target as Element).closest('button, .ve-resize-handle')) return false;
          if (!event.shiftKey) clearSelection();
          setSelected(true);
          return true;
        },
        COMMAND_PRIORITY_LOW,
      ),
    [clearSelection, editor, setSelected],
  );

  const edit = () => editor.isEditable() && editor.dispatchCommand(OPEN_WHITEBOARD_COMMAND, nodeKey);

  const startResize = (handle: Handle, event: React.PointerEvent) =>
    dragToResize(handle, event, holder.current, editor.getRootElement(), setLive, (size) =>
      editor.update(() => {
        const node = $getNodeByKey(nodeKey);
        if ($isWhiteboardNode(node)) node.setSize(size.width, size.height);
      }),
    );

  return (
    <span ref={box} className={`ve-whiteboard-frame ${selected ? 've-selected' : ''}`} onDoubleClick={edit}>
      <span ref={holder} className="ve-whiteboard-svg" />
      {selected && editor.isEditable() && (
        <>
          <button type="button" className="ve-whiteboard-edit" onClick={edit}>
            Edit
          </button>
          {HANDLES.map((h) => (
            <span key={h} className={`ve-resize-handle ve-resize-${h}`} onPointerDown={(e) => startResize(h, e)} />
          ))}
        </>
      )}
    </span>
  );
}
