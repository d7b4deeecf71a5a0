// Leaf references, hashtags kept in step with tags, and mentions.
export function ReferencePlugins() {
  return null;
}
