import { createEditor } from 'lexical';
import { AutoLinkNode, LinkNode } from '@lexical/link';
import { HashtagNode } from '@lexical/hashtag';
import { $generateHtmlFromNodes } from '@lexical/html';
import { EmojiNode } from './EmojiNode';
import { KeywordNode } from './KeywordNode';
import { MentionNode } from './MentionNode';
import { nestedDocumentText, type NestedDocument } from './nestedDocument';

const CAPTION_NODES = [LinkNode, AutoLinkNode, HashtagNode, EmojiNode, KeywordNode, MentionNode];

function escapeHtml(text: string): string {
  return text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]!);
}

/** A caption as HTML, through an editor of its own that knows what captions hold. */
export function captionHtml(caption: NestedDocument): string {
  try {
    const editor = createEditor({
      namespace: 'vantrel-caption',
      nodes: CAPTION_NODES,
      onError: (error) => {
        throw error;
      },
    });
    const state = editor.parseEditorState(caption.editorState);
    return state.read(() => $generateHtmlFromNodes(editor, null), { editor });
  } catch {
    // A caption holding something unexpected still shows its words.
    return nestedDocumentText(caption).split('\n').map(escapeHtml).join('<br>');
  }
}
