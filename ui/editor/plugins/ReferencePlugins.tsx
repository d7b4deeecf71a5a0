// Leaf references, hashtags kept in step with tags, and mentions.
import { ReferenceInsertPlugin } from './ReferenceInsertPlugin';
import { HashtagPlugin } from './HashtagPlugin';
import { HashtagSyncPlugin } from './HashtagSyncPlugin';
import { HashtagPickerPlugin } from './HashtagPickerPlugin';
import { MentionsPlugin } from './MentionsPlugin';

export function ReferencePlugins() {
  return (
    <>
      <ReferenceInsertPlugin />
      <HashtagPlugin />
      <HashtagSyncPlugin />
      <HashtagPickerPlugin />
      <MentionsPlugin />
    </>
  );
}
