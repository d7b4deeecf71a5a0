// Public addresses of embedded outside content. They are what a plain-text
// copy of an embed gives and what an embed shows when its frame cannot load.
export const tweetAddress = (id: string) => `https://x.com/i/status/${id}`;
export const youTubeAddress = (videoID: string) => `https://www.youtube.com/watch?v=${videoID}`;
export const youTubeEmbedAddress = (videoID: string) =>
  `https://www.youtube-nocookie.com/embed/${videoID}`;
export const figmaAddress = (documentID: string) => `https://www.figma.com/file/${documentID}`;
export const figmaEmbedAddress = (documentID: string) =>
  `https://www.figma.com/embed?embed_host=vantrel&url=${encodeURIComponent(figmaAddress(documentID))}`;

// Reading the id out of an address the user gives; null when the address
// is not one of the service's.
const TWEET = /^https:\/\/(?:www\.)?(?:twitter|x)\.com\/(?:#!\/)?\w+\/status(?:es)?\/(\d+)/;
const YOUTUBE = /(?:youtu\.be\/|v\/|u\/\w\/|embed\/|watch\?v=|&v=)([^#&?]*)/;
const FIGMA = /^https:\/\/(?:[\w.-]+\.)?figma\.com\/(?:file|proto)\/([0-9a-zA-Z]{22,128})(?:\/.*)?$/;

export function tweetIdFrom(address: string): string | null {
  return TWEET.exec(address.trim())?.[1] ?? null;
}

export function youTubeIdFrom(address: string): string | null {
  const id = YOUTUBE.exec(address.trim())?.[1];
  return id && id.length === 11 ? id : null;
}

export function figmaIdFrom(address: string): string | null {
  return FIGMA.exec(address.trim())?.[1] ?? null;
}
