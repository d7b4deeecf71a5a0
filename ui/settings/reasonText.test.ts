// Status line reasons: our own errors by message, host texts quoted and escaped.
import { describe, expect, test } from 'vitest';
import { reasonText } from './reasonText';

describe('reasonText', () => {
  test.each([
    ['an error of this interface', new Error('Invalid file: no branches'), 'Invalid file: no branches'],
    ['a host text', 'Failed to copy database file: same file', '"Failed to copy database file: same file"'],
    ['a host text with quotes and backslashes', 'No file "C:\\x"', '"No file \\"C:\\\\x\\""'],
  ])('%s', (_name, error, shown) => {
    expect(reasonText(error)).toBe(shown);
  });

});
