// The four typed emoticons that become emoji nodes.
export const EMOTICONS: ReadonlyArray<{ text: string; emoji: string; className: string }> = [
  { text: ':)', emoji: '🙂', className: 'emoji happysmile' },
  { text: ':D', emoji: '😀', className: 'emoji veryhappysmile' },
  { text: ':(', emoji: '🙁', className: 'emoji unhappysmile' },
  { text: '<3', emoji: '❤', className: 'emoji heart' },
];

/** The first emoticon in `text`, with where it starts. */
export function findEmoticon(text: string): { index: number; emoji: string; className: string; length: number } | null {
  let best: { index: number; emoji: string; className: string; length: number } | null = null;
  for (const e of EMOTICONS) {
    const index = text.indexOf(e.text);
    if (index !== -1 && (best === null || index < best.index)) best = { index, emoji: e.emoji, className: e.className, length: e.text.length };
  }
  return best;
}
