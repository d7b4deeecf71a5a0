// Inside a code block the toolbar offers its language instead of the text controls.
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { $getSelection, $isRangeSelection } from 'lexical';
import { $isCodeNode } from '@lexical/code';
import { $findMatchingParent } from '@lexical/utils';
import { CODE_LANGUAGES, codeLanguageName } from './codeLanguages';
import { ToolbarDropdown } from './ToolbarButton';

export function CodeLanguageControl({ language, disabled }: { language: string; disabled: boolean }) {
  const [editor] = useLexicalComposerContext();
  const setLanguage = (id: string) =>
    editor.update(() => {
      const selection = $getSelection();
      if (!$isRangeSelection(selection)) return;
      const code = $findMatchingParent(selection.anchor.getNode(), $isCodeNode);
      if ($isCodeNode(code)) code.setLanguage(id);
    });
  return (
    <ToolbarDropdown
      label="Code language"
      buttonText={codeLanguageName(language)}
      disabled={disabled}
      entries={CODE_LANGUAGES.map(({ id, name }) => ({
        label: name,
        active: codeLanguageName(language) === name,
        onSelect: () => setLanguage(id),
      }))}
    />
  );
}
