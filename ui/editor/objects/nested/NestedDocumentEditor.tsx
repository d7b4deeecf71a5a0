// A small editor inside an object (a picture's caption, a sticky note's
// text). It keeps no history of its own: every change is written into the
// object's node in the note's editor, so the note's undo history holds it,
// and undo or redo typed here act on that history. When the node's stored
// document changes from outside (an undo), the small editor shows it.
import { useEffect, useMemo, useRef } from 'react';
import {
  createEditor,
  COMMAND_PRIORITY_EDITOR,
  REDO_COMMAND,
  UNDO_COMMAND,
  type LexicalEditor,
  type Klass,
  type LexicalNode,
  type SerializedEditorState,
} from 'lexical';
import { LexicalNestedComposer } from '@lexical/react/LexicalNestedComposer';
import { RichTextPlugin } from '@lexical/react/LexicalRichTextPlugin';
import { PlainTextPlugin } from '@lexical/react/LexicalPlainTextPlugin';
import { ContentEditable } from '@lexical/react/LexicalContentEditable';
import { LexicalErrorBoundary } from '@lexical/react/LexicalErrorBoundary';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import type { NestedDocument } from '../../nodes/nestedDocument';

export interface NestedDocumentEditorProps {
  parent: LexicalEditor;
  document: NestedDocument;
  onChange: (document: NestedDocument) => void;
  placeholder: string;
  plainText?: boolean;
  className?: string;
  nodes?: ReadonlyArray<Klass<LexicalNode>>;
  ariaLabel: string;
  /** Marks the kind of small editor; the toolbar acts on picture captions. */
  namespace?: string;
}

/** The namespace of a picture caption's editor. */
export const CAPTION_NAMESPACE = 'vantrel-caption';

const FOLLOW_TAG = 'vantrel-nested-follow';

const isEmptyRoot = (state: SerializedEditorState) =>
  !state.root || !Array.isArray(state.root.children) || state.root.children.length === 0;

export function NestedDocumentEditor(props: NestedDocumentEditorProps) {
  const { parent, placeholder, plainText = false, className = '', nodes, ariaLabel, namespace = 'vantrel-nested' } = props;
  const editor = useMemo(
    () =>
      createEditor({
        namespace,
        nodes: nodes ? [...nodes] : [],
        parentEditor: parent,
        theme: parent._config.theme,
        onError: (error) => console.error(error),
      }),
    [parent, nodes, namespace],
  );
  const Text = plainText ? PlainTextPlugin : RichTextPlugin;
  return (
    <LexicalNestedComposer initialEditor={editor}>
      <Text
        contentEditable={<ContentEditable className={`ve-nested-editor outline-none ${className}`} aria-label={ariaLabel} />}
        placeholder={<div className="ve-nested-placeholder">{placeholder}</div>}
        ErrorBoundary={LexicalErrorBoundary}
      />
      <FollowNode {...props} />
    </LexicalNestedComposer>
  );
}

function FollowNode({ parent, document, onChange }: NestedDocumentEditorProps) {
  const [editor] = useLexicalComposerContext();
  const written = useRef<string | null>(null);
  const report = useRef(onChange);
  report.current = onChange;

  // Shows the node's document when it is not what this editor last wrote.
  useEffect(() => {
    const text = JSON.stringify(document.editorState);
    if (text === written.current) return;
    written.current = text;
    if (isEmptyRoot(document.editorState)) {
      editor.setEditorState(editor.parseEditorState(emptyState()), { tag: FOLLOW_TAG });
    } else {
      try {
        editor.setEditorState(editor.parseEditorState(document.editorState), { tag: FOLLOW_TAG });
      } catch {
        editor.setEditorState(editor.parseEditorState(emptyState()), { tag: FOLLOW_TAG });
      }
    }
  }, [document, editor]);

  useEffect(
    () =>
      editor.registerUpdateListener(({ editorState, dirtyElements, dirtyLeaves, tags }) => {
        if (tags.has(FOLLOW_TAG) || (dirtyElements.size === 0 && dirtyLeaves.size === 0)) return;
        const state = editorState.toJSON();
        const text = JSON.stringify(state);
        if (text === written.current) return;
        written.current = text;
        report.current({ editorState: state });
      }),
    [editor],
  );

  useEffect(() => {
    const forward = (command: typeof UNDO_COMMAND | typeof REDO_COMMAND) =>
      editor.registerCommand(
        command,
        () => {
          parent.dispatchCommand(command, undefined);
          return true;
        },
        COMMAND_PRIORITY_EDITOR,
      );
    const a = forward(UNDO_COMMAND);
    const b = forward(REDO_COMMAND);
    return () => {
      a();
      b();
    };
  }, [editor, parent]);
  return null;
}

function emptyState(): SerializedEditorState {
  return {
    root: {
      children: [
        { children: [], direction: null, format: '', indent: 0, type: 'paragraph', version: 1, textFormat: 0, textStyle: '' },
      ],
      direction: null,
      format: '',
      indent: 0,
      type: 'root',
      version: 1,
    },
  } as unknown as SerializedEditorState;
}
