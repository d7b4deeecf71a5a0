// The note editor: one rich-text surface for leaf bodies and templates. A host
// gives it a document text and gets the whole text back after each change.
import { useCallback, useRef } from 'react';
import { LexicalComposer } from '@lexical/react/LexicalComposer';
import { RichTextPlugin } from '@lexical/react/LexicalRichTextPlugin';
import { ContentEditable } from '@lexical/react/LexicalContentEditable';
import { LexicalErrorBoundary } from '@lexical/react/LexicalErrorBoundary';
import { HistoryPlugin } from '@lexical/react/LexicalHistoryPlugin';
import { ListPlugin } from '@lexical/react/LexicalListPlugin';
import { CheckListPlugin } from '@lexical/react/LexicalCheckListPlugin';
import { TablePlugin } from '@lexical/react/LexicalTablePlugin';
import type { Leaf, LeafType, Tag } from '@store/records';
import { EDITOR_NODES, editorTheme } from './nodes';
import { EDITOR_HTML_CONFIG } from './document/html';
import { LeafContextProvider, type LeafContextInputs } from './editor/leafContext';
import { CreateLeafProvider } from './editor/createLeaf';
import { EditorMenusProvider } from './editor/menuContext';
import { DocumentSyncPlugin } from './plugins/DocumentSyncPlugin';
import { useFocusWithoutScroll } from './plugins/FocusPlugin';
import { StructuralRulesPlugin } from './plugins/StructuralRulesPlugin';
import { EditingCommandPlugins } from './plugins/EditingCommandPlugins';
import { EmbeddedObjectPlugins } from './plugins/EmbeddedObjectPlugins';
import { ReferencePlugins } from './plugins/ReferencePlugins';
import { Toolbar } from './toolbar/Toolbar';
import { CONTENT_CLASS, EDITOR_FRAME_CLASS, SCROLL_CLASS } from './editor/editorFrame';
import './editor/editor.css';

export interface NoteEditorProps {
  initialValue?: string;
  onChange?: (text: string) => void;
  className?: string;
  allLeafs?: Leaf[];
  currentBranchLeafs?: Leaf[];
  /** The leafs are still being read: a reference to one not listed yet is drawn as waiting, not as missing. */
  leafsLoading?: boolean;
  leafTypes?: LeafType[];
  allTags?: Tag[];
  currentLeaf?: Leaf;
  onCreateLeaf?: (typeId: string, title: string) => Promise<unknown> | void;
  onUpdateLeaf?: (leaf: Leaf) => Promise<unknown> | void;
  onOpenInNewWindow?: (leaf: Leaf) => Promise<unknown> | void;
  onTagsChange?: (tags: Tag[]) => void;
  onDroppedAutoTags?: (tagIds: string[]) => Promise<unknown> | void;
  /** Told when the hashtag suggestions or the command menu open or close. */
  onMenuOpenChange?: (open: boolean) => void;
  /** Take the focus once the first document is shown (on by default). */
  autoFocus?: boolean;
}

export function NoteEditor(props: NoteEditorProps) {
  const { initialValue, onChange, className = '', onCreateLeaf, onMenuOpenChange, autoFocus = true } = props;
  const initialConfig = useRef({
    namespace: 'vantrel-note',
    nodes: [...EDITOR_NODES],
    theme: editorTheme,
    html: EDITOR_HTML_CONFIG,
    onError: (error: Error) => {
      console.error(error);
    },
  }).current;
  const inputs: LeafContextInputs = props;

  return (
    <LexicalComposer initialConfig={initialConfig}>
      <LeafContextProvider inputs={inputs}>
        <CreateLeafProvider onCreateLeaf={onCreateLeaf}>
          <EditorMenusProvider onMenuOpenChange={onMenuOpenChange}>
            <div className={`${EDITOR_FRAME_CLASS} ${className}`}>
              <Toolbar />
              <div className={SCROLL_CLASS}>
                <RichTextPlugin
                  contentEditable={
                    <ContentEditable
                      className={CONTENT_CLASS}
                      aria-label="Note editor"
                      data-testid="note-editor"
                    />
                  }
                  ErrorBoundary={LexicalErrorBoundary}
                />
              </div>
              <HistoryPlugin />
              <ListPlugin />
              <CheckListPlugin />
              <TablePlugin hasHorizontalScroll />
              <StructuralRulesPlugin />
              <EditingCommandPlugins />
              <EmbeddedObjectPlugins />
              <ReferencePlugins />
              {/* Last: it builds the document once every plugin above is registered. */}
              <SyncWithFocus initialValue={initialValue} onChange={onChange} autoFocus={autoFocus} />
            </div>
          </EditorMenusProvider>
        </CreateLeafProvider>
      </LeafContextProvider>
    </LexicalComposer>
  );
}

function SyncWithFocus({
  initialValue,
  onChange,
  autoFocus,
}: {
  initialValue?: string;
  onChange?: (text: string) => void;
  autoFocus: boolean;
}) {
  const focus = useFocusWithoutScroll();
  const onLoaded = useCallback(() => {
    if (autoFocus) focus();
  }, [autoFocus, focus]);
  return <DocumentSyncPlugin initialValue={initialValue} onChange={onChange} onLoaded={onLoaded} />;
}
