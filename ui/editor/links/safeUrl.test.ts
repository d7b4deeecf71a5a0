import { describe, expect, it } from 'vitest';
import { sanitizeUrl } from './safeUrl';

describe('sanitizeUrl', () => {
  it.each([
    ['https://example.com/a?b=1', 'https://example.com/a?b=1'],
    ['http://example.com', 'http://example.com'],
    ['mailto:a@b.c', 'mailto:a@b.c'],
    ['sms:+123', 'sms:+123'],
    ['tel:+49 30 1234', 'tel:+49 30 1234'],
    ['javascript:alert(1)', 'about:blank'],
    [' JavaScript:alert(1)', 'about:blank'],
    ['java\tscript:alert(1)', 'about:blank'],
    ['data:text/html,<b>x</b>', 'about:blank'],
    ['file:///etc/passwd', 'about:blank'],
    ['vantrel://app/index.html', 'about:blank'],
  ])('%s → %s', (input, expected) => {
    expect(sanitizeUrl(input)).toBe(expected);
  });
});
