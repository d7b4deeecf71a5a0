// Public addresses of embedded outside content. They are what a plain-text
// copy of an embed gives and what an embed shows when its frame cannot load.
export const tweetAddress = (id: string) => `https://x.com/i/status/${id}`;
export const youTubeAddress = (videoID: string) => `https://www.youtube.com/watch?v=${videoID}`;
export const youTubeEmbedAddress = (videoID: string) =>
  `https://www.youtube-nocookie.com/embed/${videoID}`;
export const figmaAddress = (documentID: string) => `https://www.figma.com/file/${documentID}`;
export const figmaEmbedAddress = (documentID: string) =>
  `https://www.figma.com/embed?embed_host=vantrel&url=${encodeURIComponent(figmaAddress(documentID))}`;
