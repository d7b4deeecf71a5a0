// When a link is made whose address an embed rule accepts, a small menu at
// the link offers "Dismiss" and "Embed …"; embedding replaces the link by
// the post, video or design document.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { $getNodeByKey, HISTORIC_TAG, type LexicalEditor, type NodeKey } from 'lexical';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { mergeRegister } from '@lexical/utils';
import { $isLinkNode, AutoLinkNode, LinkNode } from '@lexical/link';
import { EDITOR_POPUP_ATTRIBUTE } from '../../editor/menuContext';
import { belowOrAbove } from '../../menu/popupPlacement';
import { LOAD_TAG } from '../../plugins/DocumentSyncPlugin';
import { EMBED_SERVICES, embedFor, type EmbedKind } from '../embedServices';
import { createEmbed } from '../InsertObjectPlugin';

type Offer = { key: NodeKey; kind: EmbedKind; id: string };

export function AutoEmbedPlugin() {
  const [editor] = useLexicalComposerContext();
  const [offer, setOffer] = useState<Offer | null>(null);

  useEffect(() => {
    const watch = (klass: typeof LinkNode | typeof AutoLinkNode) =>
      editor.registerMutationListener(
        klass,
        (mutations, { updateTags }) => {
          if (updateTags.has(LOAD_TAG) || updateTags.has(HISTORIC_TAG)) return;
          for (const [key, mutation] of mutations) {
            if (mutation !== 'created') continue;
            const url = editor.getEditorState().read(() => {
              const node = $getNodeByKey(key);
              return $isLinkNode(node) ? node.getURL() : null;
            });
            const found = url ? embedFor(url) : null;
            if (found) setOffer({ key, ...found });
          }
        },
        { skipInitialization: true },
      );
    return mergeRegister(watch(LinkNode), watch(AutoLinkNode));
  }, [editor]);

  if (!offer) return null;
  return <OfferMenu editor={editor} offer={offer} onDone={() => setOffer(null)} />;
}

function OfferMenu({ editor, offer, onDone }: { editor: LexicalEditor; offer: Offer; onDone: () => void }) {
  const menu = useRef<HTMLDivElement>(null);
  const [pos, setPos] = useState<{ left: number; top: number } | null>(null);
  useLayoutEffect(() => {
    const link = editor.getElementByKey(offer.key);
    if (!link) return onDone();
    const size = { width: menu.current?.offsetWidth ?? 0, height: menu.current?.offsetHeight ?? 0 };
    const view = { width: window.innerWidth, height: window.innerHeight };
    setPos(belowOrAbove(link.getBoundingClientRect(), size, view, 4, 8));
  }, [editor, offer, onDone]);
  useEffect(() => {
    const outside = (e: PointerEvent) => {
      if (!menu.current?.contains(e.target as Node)) onDone();
    };
    document.addEventListener('pointerdown', outside, true);
    return () => document.removeEventListener('pointerdown', outside, true);
  }, [onDone]);

  const embed = () => {
    editor.update(() => {
      const link = $getNodeByKey(offer.key);
      if (!$isLinkNode(link)) return;
      const block = link.getTopLevelElement();
      const node = createEmbed(offer.kind, offer.id);
      if (block) block.insertAfter(node);
      link.remove();
      if (block && block.getTextContent().trim() === '' && block.getChildrenSize() === 0) block.remove();
      node.selectNext();
    });
    onDone();
  };
  return createPortal(
    <div
      ref={menu}
      role="menu"
      aria-label="Embed"
      {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
      className="ve-table-menu"
      style={{ position: 'fixed', left: pos?.left ?? -9999, top: pos?.top ?? -9999 }}
      onMouseDown={(e) => e.preventDefault()}
    >
      <button type="button" role="menuitem" className="ve-table-menu-item" onClick={onDone}>
        Dismiss
      </button>
      <button type="button" role="menuitem" className="ve-table-menu-item" onClick={embed}>
        {`Embed ${EMBED_SERVICES[offer.kind].name}`}
      </button>
    </div>,
    document.body,
  );
}
