// The toolbar above the note editor, left to right: history, block format,
// then either the code language (inside a code block) or the text controls,
// alignment, speech input and the whole-document actions. While the caret is
// in a picture's caption the text controls act on the caption, and the block
// format, inline code and Insert controls are hidden.
import { useLexicalEditable } from '@lexical/react/useLexicalEditable';
import { useToolbarState } from './useToolbarState';
import { HistoryControls } from './HistoryControls';
import { BlockFormatControl } from './BlockFormatControl';
import { CodeLanguageControl } from './CodeLanguageControl';
import { FontFamilyControl } from './FontFamilyControl';
import { FontSizeControl } from './FontSizeControl';
import { TextFormatControls } from './TextFormatControls';
import { ColorControls } from './ColorControls';
import { MoreStylesControl } from './MoreStylesControl';
import { InsertMenu } from './InsertMenu';
import { AlignmentControl } from './AlignmentControl';
import { SpeechControl } from './SpeechControl';
import { DocumentActions } from './DocumentActions';
import { ToolbarDivider } from './ToolbarButton';
import { ActiveEditorContext } from './activeEditor';
import { TOOLBAR_CLASS } from '../editor/editorFrame';

export function Toolbar() {
  const { state, activeEditor } = useToolbarState();
  const editable = useLexicalEditable();
  const off = !editable;
  const caption = state.isImageCaption;
  return (
    <ActiveEditorContext.Provider value={activeEditor}>
      <div
        role="toolbar"
        aria-label="Formatting"
        className={TOOLBAR_CLASS}
      >
        <HistoryControls canUndo={state.canUndo} canRedo={state.canRedo} editable={editable} />
        <ToolbarDivider />
        {!caption && <BlockFormatControl blockType={state.blockType} disabled={off} />}
        <ToolbarDivider />
        {state.blockType === 'code' ? (
          <CodeLanguageControl language={state.codeLanguage} disabled={off} />
        ) : (
          <>
            <FontFamilyControl fontFamily={state.fontFamily} disabled={off} />
            <ToolbarDivider />
            <FontSizeControl fontSize={state.fontSize} disabled={off} />
            <ToolbarDivider />
            <TextFormatControls formats={state.formats} isLink={state.isLink} disabled={off} inCaption={caption} />
            <ColorControls fontColor={state.fontColor} bgColor={state.bgColor} disabled={off} />
            <MoreStylesControl formats={state.formats} disabled={off} />
            {!caption && (
              <>
                <ToolbarDivider />
                <InsertMenu disabled={off} />
              </>
            )}
          </>
        )}
        <ToolbarDivider />
        <AlignmentControl elementFormat={state.elementFormat} disabled={off} />
        <SpeechControl disabled={off} />
        <ToolbarDivider />
        <DocumentActions editable={editable} isEmpty={state.isEmpty} />
      </div>
    </ActiveEditorContext.Provider>
  );
}
