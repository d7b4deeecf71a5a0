// The two refusals every exchange file meets first.
import { describe, expect, it } from 'vitest';
import { MISSING_HEADER, parseExchangeText } from './header';

describe('parseExchangeText', () => {
  it.each([
    ['{}', MISSING_HEADER],
    ['{"type":"branch"}', MISSING_HEADER],
    ['{"type":"branch","version":""}', MISSING_HEADER],
    ['{"type":"","version":"2.0.0"}', MISSING_HEADER],
    ['{"version":"2.0.0"}', MISSING_HEADER],
    ['{"type":null,"version":"2.0.0"}', MISSING_HEADER],
    ['[]', MISSING_HEADER],
    ['null', MISSING_HEADER],
    ['"full"', MISSING_HEADER],
    ['{"type":"notes","version":"2.0.0"}', 'Unknown export type: "notes"'],
    ['{"type":"Full","version":"2.0.0"}', 'Unknown export type: "Full"'],
    ['{"type":7,"version":"2.0.0"}', 'Unknown export type: "7"'],
  ])('refuses %s', (text, message) => {
    expect(() => parseExchangeText(text)).toThrow(new Error(message));
  });

  it.each(['', 'not json', '{"type":"full",'])('refuses %j with the parser message', (text) => {
    let error: unknown;
    try {
      parseExchangeText(text);
    } catch (e) {
      error = e;
    }
    expect(error).toBeInstanceOf(Error);
    expect((error as Error).message.length).toBeGreaterThan(0);
  });

  it.each([
    ['{"type":"branch","version":"2.0.0"}', 'branch'],
    // The version is only required to be there.
    ['{"type":"full","version":"0.1-anything"}', 'full'],
    ['{"type":"full","version":1}', 'full'],
    ['\u{FEFF}{"type":"branch","version":"2.0.0"}', 'branch'],
  ])('accepts %s', (text, type) => {
    expect(parseExchangeText(text).type).toBe(type);
  });
});
