// Bold, italic, underline, inline code and the link toggle.
import { FORMAT_TEXT_COMMAND, type TextFormatType } from 'lexical';
import { Bold, Code, Italic, Link, Underline } from 'lucide-react';
import { ToolbarButton } from './ToolbarButton';
import { toggleLink } from '../commands/link';
import { useActiveEditor } from './activeEditor';

export function TextFormatControls({
  formats,
  isLink,
  disabled,
  inCaption,
}: {
  formats: Record<TextFormatType, boolean>;
  isLink: boolean;
  disabled: boolean;
  inCaption: boolean;
}) {
  const editor = useActiveEditor();
  const toggle = (format: TextFormatType) => editor.dispatchCommand(FORMAT_TEXT_COMMAND, format);
  return (
    <>
      <ToolbarButton label="Bold (Ctrl+B)" pressed={formats.bold} disabled={disabled} onClick={() => toggle('bold')}>
        <Bold size={16} />
      </ToolbarButton>
      <ToolbarButton label="Italic (Ctrl+I)" pressed={formats.italic} disabled={disabled} onClick={() => toggle('italic')}>
        <Italic size={16} />
      </ToolbarButton>
      <ToolbarButton label="Underline (Ctrl+U)" pressed={formats.underline} disabled={disabled} onClick={() => toggle('underline')}>
        <Underline size={16} />
      </ToolbarButton>
      {!inCaption && (
        <ToolbarButton label="Insert code block (Ctrl+Shift+C)" pressed={formats.code} disabled={disabled} onClick={() => toggle('code')}>
          <Code size={16} />
        </ToolbarButton>
      )}
      <ToolbarButton label="Insert link (Ctrl+K)" pressed={isLink} disabled={disabled} onClick={() => toggleLink(editor)}>
        <Link size={16} />
      </ToolbarButton>
    </>
  );
}
