// The editing commands: keyboard shortcuts, slash menu, markdown shortcuts,
// floating bars, block handle and automatic transforms.
import { TabIndentationPlugin } from '@lexical/react/LexicalTabIndentationPlugin';
import { AutoLinkPlugin } from '@lexical/react/LexicalAutoLinkPlugin';
import { LinkPlugin } from '@lexical/react/LexicalLinkPlugin';
import { ShortcutsPlugin } from './ShortcutsPlugin';
import { MarkdownShortcutsPlugin } from './MarkdownShortcutsPlugin';
import { EmoticonPlugin } from './EmoticonPlugin';
import { KeywordsPlugin } from './KeywordsPlugin';
import { EmojiPickerPlugin } from './EmojiPickerPlugin';
import { LinkClickPlugin } from './LinkClickPlugin';
import { PasteLinkPlugin } from './PasteLinkPlugin';
import { SlashMenuPlugin } from '../slash/SlashMenuPlugin';
import { FloatingChrome } from '../floating/FloatingChrome';
import { AUTO_LINK_MATCHERS } from '../transforms/autoLinkMatchers';

// Tab and Ctrl+] stop at this indent level.
const MAX_INDENT = 6;

// Every new link gets these (one object, so the plugin registers once).
const LINK_ATTRIBUTES = { rel: 'noreferrer' };

export function EditingCommandPlugins() {
  return (
    <>
      <ShortcutsPlugin />
      <TabIndentationPlugin maxIndent={MAX_INDENT + 1} />
      <LinkPlugin attributes={LINK_ATTRIBUTES} />
      <PasteLinkPlugin />
      <AutoLinkPlugin matchers={AUTO_LINK_MATCHERS} />
      <LinkClickPlugin />
      <MarkdownShortcutsPlugin />
      <EmoticonPlugin />
      <KeywordsPlugin />
      <SlashMenuPlugin />
      <EmojiPickerPlugin />
      <FloatingChrome />
    </>
  );
}
