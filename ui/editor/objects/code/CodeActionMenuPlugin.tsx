// In wide windows, hovering a code block shows a small menu at its top
// right: the language's name, a copy button and, for languages the code
// formatter knows, a format button. The pointer is looked at 50 ms after it
// stops, and at least once a second while it keeps moving.
import { useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { Check, ClipboardCopy, AlertCircle, Wand2 } from 'lucide-react';
import { $getNearestNodeFromDOMNode, $getNodeByKey } from 'lexical';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { $createCodeHighlightNode, $isCodeNode } from '@lexical/code';
import { getLanguageFriendlyName } from '@lexical/code-prism';
import { EDITOR_POPUP_ATTRIBUTE } from '../../editor/menuContext';
import { isWideWindow } from '../../floating/useWideWindow';
import { formatCode, formattableLanguage } from './formatCode';

const SETTLE_MS = 50;
const AT_LEAST_MS = 1000;
const INSET = 8;

type Hover = { key: string; element: HTMLElement; language: string };

export function CodeActionMenuPlugin() {
  const [editor] = useLexicalComposerContext();
  const [hover, setHover] = useState<Hover | null>(null);
  const menu = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const root = editor.getRootElement();
    if (!root) return;
    let timer: ReturnType<typeof setTimeout> | null = null;
    let lastLook = 0;
    let last: { target: EventTarget | null } = { target: null };
    const look = () => {
      lastLook = Date.now();
      const target = last.target;
      if (!isWideWindow()) return setHover(null);
      if (target instanceof Node && menu.current?.contains(target)) return;
      const code = target instanceof Element ? (target.closest('code.ve-code, .ve-code') as HTMLElement | null) : null;
      if (!code || !root.contains(code)) return setHover(null);
      // Finding a node from its element needs the editor, not only its state.
      const found = editor.read(() => {
        const node = $getNearestNodeFromDOMNode(code);
        return $isCodeNode(node) ? { key: node.getKey(), language: node.getLanguage() ?? 'javascript' } : null;
      });
      setHover(found ? { ...found, element: code } : null);
    };
    const move = (e: PointerEvent) => {
      last = { target: e.target };
      if (timer) clearTimeout(timer);
      if (Date.now() - lastLook >= AT_LEAST_MS) look();
      timer = setTimeout(look, SETTLE_MS);
    };
    const leave = (e: PointerEvent) => {
      if (!(e.relatedTarget instanceof Node && menu.current?.contains(e.relatedTarget))) setHover(null);
    };
    root.addEventListener('pointermove', move);
    root.addEventListener('pointerleave', leave);
    return () => {
      if (timer) clearTimeout(timer);
      root.removeEventListener('pointermove', move);
      root.removeEventListener('pointerleave', leave);
    };
  }, [editor]);

  if (!hover || !hover.element.isConnected) return null;
  const box = hover.element.getBoundingClientRect();
  return createPortal(
    <div
      ref={menu}
      {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
      className="ve-code-menu"
      style={{ position: 'fixed', top: box.top + INSET, right: window.innerWidth - box.right + INSET }}
      onPointerLeave={() => setHover(null)}
    >
      <span className="ve-code-menu-language">{getLanguageFriendlyName(hover.language)}</span>
      <CopyButton text={() => editor.getEditorState().read(() => $getNodeByKey(hover.key)?.getTextContent() ?? '')} />
      {formattableLanguage(hover.language) && <FormatButton editor={editor} nodeKey={hover.key} language={hover.language} />}
    </div>,
    document.body,
  );
}

function CopyButton({ text }: { text: () => string }) {
  const [copied, setCopied] = useState(false);
  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), 1000);
    return () => clearTimeout(timer);
  }, [copied]);
  return (
    <button
      type="button"
      aria-label="Copy"
      className="ve-code-menu-button"
      onClick={() =>
        navigator.clipboard.writeText(text()).then(
          () => setCopied(true),
          (err) => console.error('Failed to copy: ', err),
        )
      }
    >
      {copied ? <Check size={14} /> : <ClipboardCopy size={14} />}
    </button>
  );
}

function FormatButton({ editor, nodeKey, language }: { editor: ReturnType<typeof useLexicalComposerContext>[0]; nodeKey: string; language: string }) {
  const [error, setError] = useState<string | null>(null);
  return (
    <button
      type="button"
      aria-label="Format code"
      title={error ?? undefined}
      className={`ve-code-menu-button ${error ? 've-code-menu-error' : ''}`}
      onClick={async () => {
        const code = editor.getEditorState().read(() => $getNodeByKey(nodeKey)?.getTextContent() ?? '');
        try {
          const formatted = await formatCode(code, language);
          setError(null);
          editor.update(() => {
            const node = $getNodeByKey(nodeKey);
            if (!$isCodeNode(node)) return;
            node.clear();
            node.append($createCodeHighlightNode(formatted.replace(/\n$/, '')));
            node.selectEnd();
          });
        } catch (err) {
          setError(err instanceof Error ? err.message : String(err));
        }
      }}
    >
      {error ? <AlertCircle size={14} /> : <Wand2 size={14} />}
    </button>
  );
}
