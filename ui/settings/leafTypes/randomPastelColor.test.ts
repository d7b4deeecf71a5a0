// New type colours: the CSS Color 4 conversion, the pastel ranges, and never a colour in use.
import { describe, expect, test } from 'vitest';
import { hslToHex, randomPastelColor } from './randomPastelColor';

/** Small seeded generator (mulberry32) so every run draws the same sequence. */
function seeded(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

describe('hslToHex', () => {
  test.each([
    [0, 100, 50, '#ff0000'],
    [120, 100, 50, '#00ff00'],
    [240, 100, 50, '#0000ff'],
    [60, 100, 50, '#ffff00'],
    [300, 100, 25, '#800080'], // 127.5 rounds up
    [0, 0, 100, '#ffffff'],
    [210, 50, 85, '#c6d9ec'],
  ])('hsl %i %i %i is %s', (h, s, l, hex) => {
    expect(hslToHex(h, s, l)).toBe(hex);
  });
});

describe('randomPastelColor', () => {
  const pastel = new Set<string>();
  for (let h = 0; h < 360; h++) for (let s = 40; s < 70; s++) for (let l = 80; l < 90; l++) pastel.add(hslToHex(h, s, l));

  test('draws only from the pastel ranges and reaches both ends of them', () => {
    const random = seeded(42);
    const seen = new Set<string>();
    for (let i = 0; i < 5000; i++) {
      const color = randomPastelColor([], random);
      expect(color).toMatch(/^#[0-9a-f]{6}$/);
      expect(pastel.has(color), color).toBe(true);
      seen.add(color);
    }
    // Uniform whole numbers: the extreme draws must be possible.
    const ends = [() => 0, () => 0.999999];
    expect(ends.map((r) => randomPastelColor([], r))).toEqual([hslToHex(0, 40, 80), hslToHex(359, 69, 89)]);
    expect(seen.size).toBeGreaterThan(4000);
  });

  test('never returns a colour already in use, over many additions', () => {
    const random = seeded(7);
    const inUse = ['#E0E0E0', '#B5EAD7'];
    const taken = new Set(inUse);
    for (let i = 0; i < 2000; i++) {
      const color = randomPastelColor(inUse, random);
      expect(taken.has(color), color).toBe(false);
      inUse.push(color);
      taken.add(color);
    }
  });

  test('draws again when the first colour is taken', () => {
    const draws = [0, 0, 0, 0.5, 0.5, 0.5];
    const random = () => draws.shift()!;
    const taken = hslToHex(0, 40, 80);
    expect(randomPastelColor([taken], random)).toBe(hslToHex(180, 55, 85));
  });
});
