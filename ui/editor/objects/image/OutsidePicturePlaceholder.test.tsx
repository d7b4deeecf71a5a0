// The placeholder offers "Load picture" only where loading can succeed.
import { describe, expect, test } from 'vitest';
import { render, within } from '@testing-library/react';
import { OutsidePicturePlaceholder } from './OutsidePicturePlaceholder';

describe('outside picture placeholder', () => {
  test.each([
    ['https://example.com/a.png', true],
    ['http://example.com/a.png', false],
  ])('%s offers to load it: %s', (src, offered) => {
    const { container } = render(<OutsidePicturePlaceholder host="example.com" src={src} altText="" />);
    const group = within(container).getByRole('group', { name: 'Picture from example.com' });
    expect(within(group).queryByRole('button', { name: 'Load picture' }) !== null).toBe(offered);
    expect(group.textContent?.includes('Only pictures from https:// addresses can be shown.')).toBe(!offered);
  });
});
