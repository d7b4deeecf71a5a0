// The formatter is reached for the five languages and reports syntax errors.
import { describe, expect, test } from 'vitest';
import { formatCode, formattableLanguage } from './formatCode';

describe('code formatting', () => {
  test.each([
    ['javascript', 'javascript'],
    ['js', 'javascript'],
    ['typescript', 'typescript'],
    ['css', 'css'],
    ['html', 'html'],
    ['markdown', 'markdown'],
    ['python', null],
    [undefined, null],
  ])('%s can be formatted as %s', (language, name) => expect(formattableLanguage(language)).toBe(name));

  test('reformats JavaScript and refuses broken code', async () => {
    expect(await formatCode('const  a={b:1}', 'javascript')).toBe('const a = { b: 1 };\n');
    await expect(formatCode('const = ;', 'javascript')).rejects.toThrow();
  }, 30_000);
});
