// Colours for new leaf types: light, moderately saturated tints that stay
// readable under dark text, never one already in the list.

/** Uniform whole number from `min` to `max`, both included. */
function wholeBetween(random: () => number, min: number, max: number): number {
  return min + Math.floor(random() * (max - min + 1));
}

function hex(channel: number): string {
  return Math.round(channel * 255)
    .toString(16)
    .padStart(2, '0');
}

/** HSL to "#rrggbb" by the CSS Color 4 formula (hue in degrees, saturation and lightness in percent). */
export function hslToHex(h: number, s: number, l: number): string {
  const sat = s / 100;
  const light = l / 100;
  const a = sat * Math.min(light, 1 - light);
  const channel = (n: number) => {
    const k = (n + h / 30) % 12;
    return light - a * Math.max(Math.min(k - 3, 9 - k, 1), -1);
  };
  return '#' + hex(channel(0)) + hex(channel(8)) + hex(channel(4));
}

export function randomPastelColor(inUse: readonly string[], random: () => number = Math.random): string {
  const taken = new Set(inUse);
  for (;;) {
    const color = hslToHex(wholeBetween(random, 0, 359), wholeBetween(random, 40, 69), wholeBetween(random, 80, 89));
    if (!taken.has(color)) return color;
  }
}
