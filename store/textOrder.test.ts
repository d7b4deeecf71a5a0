import { describe, expect, it } from 'vitest';
import { compareText } from './textOrder';

// UTF-8 byte order, which is what SQLite compares.
function byteOrder(a: string, b: string): number {
  return Buffer.compare(Buffer.from(a, 'utf8'), Buffer.from(b, 'utf8'));
}

describe('compareText', () => {
  it('orders like the UTF-8 bytes, including beyond the basic plane', () => {
    const words = ['', 'a', 'A', 'B', 'b', 'ab', 'a b', 'é', 'E', '\uE000', '\uFFFD', '😀', '😀a', '𝒜', '東京', '2024-05-01T09:30:00.000Z', '2024-05-01T09:30:00.010Z'];
    for (const x of words) {
      for (const y of words) expect(Math.sign(compareText(x, y)), `${x} vs ${y}`).toBe(Math.sign(byteOrder(x, y)));
    }
  });
});
