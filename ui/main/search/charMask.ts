// Which characters a lower-case text holds, as the bits of one 32-bit
// number, so a search can tell that a text cannot hold its phrase without
// reading the text, and answer a one-letter phrase from the bits alone.
// The letters a to z and the space have a bit each: a set bit proves the
// character is there. Every other character shares one of five bits with
// others, so there a set bit only says it may be there.

/** The bit of one UTF-16 code unit. */
export function charBit(unit: number): number {
  if (unit >= 97 && unit <= 122) return 1 << (unit - 97);
  if (unit === 32) return 1 << 26;
  return 1 << (27 + (unit % 5));
}

/** Whether a set bit of this unit proves it is in the text (its bit is its own). */
export function ownBit(unit: number): boolean {
  return (unit >= 97 && unit <= 122) || unit === 32;
}

/** The bits of every code unit of `text`. */
export function charMask(text: string): number {
  let mask = 0;
  for (let i = 0; i < text.length; i++) mask |= charBit(text.charCodeAt(i));
  return mask;
}
