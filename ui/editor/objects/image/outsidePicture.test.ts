// Which picture addresses would make the page contact another server.
import { describe, expect, test } from 'vitest';
import { allowOutsidePicture, outsidePictureAllowed, outsidePictureHost, outsidePictureLoadable } from './outsidePicture';

const NATIVE = 'vantrel://app/editor?id=item-1';
const BROWSER = 'http://127.0.0.1:4780/editor?id=item-1&token=abc';
const PIXEL = 'data:image/png;base64,iVBORw0KGgo=';

describe('outside pictures', () => {
  test.each([
    // [source, page, host named by the placeholder or null when it draws at once]
    ['https://example.com/logo.png', NATIVE, 'example.com'],
    ['http://example.com/logo.png', NATIVE, 'example.com'],
    ['HTTPS://Pictures.Example.COM:8443/a.png?x=1#y', NATIVE, 'pictures.example.com'],
    ['  https://example.com/padded.png  ', NATIVE, 'example.com'],
    ['https://user:secret@tracker.test/p.gif', NATIVE, 'tracker.test'],
    ['https://[::1]/p.gif', NATIVE, '[::1]'],
    ['https://127.0.0.1:4780/p.gif', BROWSER, '127.0.0.1'],
    ['http://127.0.0.1:4781/p.gif', BROWSER, '127.0.0.1'],
    ['//tracker.test/p.gif', BROWSER, 'tracker.test'],
    ['https://example.com/logo.png', BROWSER, 'example.com'],
    // Nobody else is contacted for these.
    [PIXEL, NATIVE, null],
    [PIXEL, BROWSER, null],
    ['blob:vantrel://app/1b2c', NATIVE, null],
    ['/assets/cat.gif', NATIVE, null],
    ['vantrel://app/assets/cat.gif', NATIVE, null],
    ['/assets/cat.gif', BROWSER, null],
    ['http://127.0.0.1:4780/assets/cat.gif', BROWSER, null],
    ['//tracker.test/p.gif', NATIVE, null],
    ['file:///etc/hostname', NATIVE, null],
    ['javascript:alert(1)', NATIVE, null],
    ['', NATIVE, null],
    ['http://', NATIVE, null],
  ])('%j on %s → %s', (src, page, host) => {
    expect(outsidePictureHost(src, page)).toBe(host);
  });

  test.each([
    ['https://example.com/logo.png', true],
    ['  HTTPS://example.com/padded.png ', true],
    // The page's policy refuses plain http pictures: offering to load one would only draw it broken.
    ['http://example.com/logo.png', false],
    ['//tracker.test/p.gif', false],
    ['not an address', false],
  ])('%j can be loaded: %s', (src, loadable) => {
    expect(outsidePictureLoadable(src)).toBe(loadable);
  });

  test('an address allowed once stays allowed; others are not', () => {
    const src = 'https://allowed.test/a.png';
    expect(outsidePictureAllowed(src)).toBe(false);
    allowOutsidePicture(src);
    allowOutsidePicture(src);
    expect(outsidePictureAllowed(src)).toBe(true);
    expect(outsidePictureAllowed('https://allowed.test/b.png')).toBe(false);
  });
});
