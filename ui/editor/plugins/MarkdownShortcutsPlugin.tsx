// Markdown typed into the editor converts at once (see markdown/transformers.ts).
import { MarkdownShortcutPlugin } from '@lexical/react/LexicalMarkdownShortcutPlugin';
import { MARKDOWN_TRANSFORMERS } from '../markdown/transformers';

export function MarkdownShortcutsPlugin() {
  return <MarkdownShortcutPlugin transformers={MARKDOWN_TRANSFORMERS} />;
}
