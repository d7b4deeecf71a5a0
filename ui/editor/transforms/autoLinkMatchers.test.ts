// Automatic links: which typed words become links, and to what address.
import { describe, expect, it } from 'vitest';
import { AUTO_LINK_MATCHERS } from './autoLinkMatchers';

const match = (text: string) => AUTO_LINK_MATCHERS.map((m) => m(text)).find((r) => r !== null) ?? null;

describe('automatic links', () => {
  it.each([
    ['see https://example.com/a?b=1 now', 'https://example.com/a?b=1', 'https://example.com/a?b=1'],
    ['go to www.example.org.', 'www.example.org', 'https://www.example.org'],
    ['http://example.net', 'http://example.net', 'http://example.net'],
    ['mail me at ann@example.com', 'ann@example.com', 'mailto:ann@example.com'],
  ])('%j links %j to %j', (text, linked, url) => {
    expect(match(text)).toMatchObject({ text: linked, url });
  });

  it.each(['example', 'file.txt is here', 'ftp://example.com', 'javascript:alert(1)'])('%j is left alone', (text) => {
    expect(match(text)).toBeNull();
  });
});
