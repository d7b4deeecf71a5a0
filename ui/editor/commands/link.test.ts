// The paste rule: which pasted texts link the selected text, and to what.
import { describe, expect, it } from 'vitest';
import { pastedLinkUrl } from './link';

describe('pastedLinkUrl', () => {
  it.each([
    ['https://example.com/docs?a=1', 'https://example.com/docs?a=1'],
    ['http://example.com', 'http://example.com'],
    ['  https://example.com  ', 'https://example.com'],
    ['https://', 'https://'],
    ['www.example.com', 'https://www.example.com'],
    ['example.com/path', 'https://example.com/path'],
    ['javascript:alert(1)', null],
    ['javascript:x.com', null],
    ['data:text/html,x.com', null],
    ['mailto:me@example.com', null],
    ['me@example.com', null],
    ['hello', null],
    ['two words.com', null],
  ])('%j → %j', (pasted, url) => {
    expect(pastedLinkUrl(pasted)).toBe(url);
  });
});
