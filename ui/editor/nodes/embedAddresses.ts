// Embedded outside content: reading an id from an address the user gives,
// and the addresses built from an id. An address is only ever built from an
// id that consists of the service's id characters, never from raw text, so a
// stored or pasted id cannot point a frame anywhere else.

const TWEET_ID = /^\d{1,25}$/;
const YOUTUBE_ID = /^[A-Za-z0-9_-]{11}$/;
const FIGMA_ID = /^[0-9a-zA-Z]{22,128}$/;

export const isTweetId = (id: string) => TWEET_ID.test(id);
export const isYouTubeId = (id: string) => YOUTUBE_ID.test(id);
export const isFigmaId = (id: string) => FIGMA_ID.test(id);

// Public addresses: what a plain-text copy of an embed gives and what an
// embed shows when its frame cannot load. Null for an id that is not one.
export const tweetAddress = (id: string) => (isTweetId(id) ? `https://x.com/i/status/${id}` : null);
export const youTubeAddress = (videoID: string) =>
  isYouTubeId(videoID) ? `https://www.youtube.com/watch?v=${videoID}` : null;
export const figmaAddress = (documentID: string) =>
  isFigmaId(documentID) ? `https://www.figma.com/file/${documentID}` : null;

// Frame addresses.
export const tweetEmbedAddress = (id: string) =>
  isTweetId(id) ? `https://platform.twitter.com/embed/Tweet.html?id=${id}&dnt=true` : null;
export const youTubeEmbedAddress = (videoID: string) =>
  isYouTubeId(videoID) ? `https://www.youtube-nocookie.com/embed/${videoID}` : null;
export const figmaEmbedAddress = (documentID: string) =>
  isFigmaId(documentID)
    ? `https://www.figma.com/embed?embed_host=vantrel&url=${encodeURIComponent(`https://www.figma.com/file/${documentID}`)}`
    : null;

const TWEET = /^https:\/\/(?:www\.)?(?:twitter|x)\.com\/(?:#!\/)?\w+\/status(?:es)?\/(\d+)/;
const YOUTUBE = /(?:youtu\.be\/|v\/|u\/\w+\/|embed\/|watch\?v=|&v=)([^#&?]*)/;
const FIGMA = /^https:\/\/(?:[\w-]+\.)?figma\.com\/(?:file|proto)\/([0-9a-zA-Z]{22,128})(?:\/.*)?$/;

export function tweetIdFrom(address: string): string | null {
  const id = TWEET.exec(address.trim())?.[1];
  return id && isTweetId(id) ? id : null;
}

export function youTubeIdFrom(address: string): string | null {
  const id = YOUTUBE.exec(address.trim())?.[1];
  return id && isYouTubeId(id) ? id : null;
}

export function figmaIdFrom(address: string): string | null {
  return FIGMA.exec(address.trim())?.[1] ?? null;
}
