// Leaf references, hashtags kept in step with tags, and mentions.
import { ReferenceInsertPlugin } from './ReferenceInsertPlugin';

export function ReferencePlugins() {
  return (
    <>
      <ReferenceInsertPlugin />
    </>
  );
}
