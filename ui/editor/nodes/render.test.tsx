import { describe, expect, test } from 'vitest';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fireEvent, render, waitFor, within } from '@testing-library/react';
import { LexicalComposer } from '@lexical/react/LexicalComposer';
import { RichTextPlugin } from '@lexical/react/LexicalRichTextPlugin';
import { ContentEditable } from '@lexical/react/LexicalContentEditable';
import { LexicalErrorBoundary } from '@lexical/react/LexicalErrorBoundary';
import { EDITOR_NODES, editorTheme, EDITOR_HTML_CONFIG } from './index';
import { loadDocument } from '../document/load';

const golden = (name: string) => readFileSync(join(__dirname, '..', 'document', 'golden', name), 'utf8');

function show(text: string) {
  return render(
    <LexicalComposer
      initialConfig={{
        namespace: 'render-test',
        nodes: [...EDITOR_NODES],
        theme: editorTheme,
        html: EDITOR_HTML_CONFIG,
        onError: (e) => {
          throw e;
        },
        editorState: (editor) => {
          loadDocument(editor, text);
        },
      }}
    >
      <RichTextPlugin contentEditable={<ContentEditable />} ErrorBoundary={LexicalErrorBoundary} />
    </LexicalComposer>,
  );
}

describe('program nodes on screen', () => {
  test('pictures, drawings, polls, notes and embeds show themselves', async () => {
    const { container } = show(golden('embeds-and-sections.json'));
    await waitFor(() => expect(container.querySelector('img[alt="Site plan"]')).not.toBeNull());
    // A picture from another server is not asked for until the user loads it.
    expect(container.querySelector('img[src="https://example.com/logo.png"]')).toBeNull();
    expect(container.querySelector('[aria-label="Picture from example.com"]')).not.toBeNull();
    expect(container.textContent).toContain('North wing');
    expect(container.querySelectorAll('.ve-whiteboard-frame')).toHaveLength(2);
    expect(container.textContent).toContain('Lunch?');
    const options = [...container.querySelectorAll<HTMLInputElement>('.ve-poll input.ve-poll-text')].map((i) => i.value);
    expect(options).toEqual(['Pizza', 'Salad']);
    expect(container.textContent).toContain('Call back Friday');
    expect(container.querySelector('iframe[src="https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ"]')).not.toBeNull();
    expect(container.querySelector('iframe.ve-figma')).not.toBeNull();
    expect(container.querySelector('iframe.ve-tweet[src*="id=1453114034689224704"]')?.getAttribute('sandbox')).toBe(
      'allow-scripts allow-same-origin allow-presentation',
    );
    expect(container.querySelector('details:not([open]) > summary')).not.toBeNull();
    expect(container.querySelector('.ve-layout')?.getAttribute('style')).toContain('grid-template-columns: 1fr 2fr');
    expect(container.textContent).toContain('Page break');
  }, 20_000);

  test('"Load picture" shows the picture from another server in its place', async () => {
    const { container } = show(golden('embeds-and-sections.json'));
    const placeholder = await waitFor(() => within(container).getByRole('group', { name: 'Picture from example.com' }));
    expect(placeholder.getAttribute('title')).toBe('https://example.com/logo.png');
    fireEvent.click(within(placeholder).getByRole('button', { name: 'Load picture' }));
    await waitFor(() => expect(container.querySelector('img[src="https://example.com/logo.png"]')).not.toBeNull());
    expect(container.querySelector('.ve-image-outside')).toBeNull();
    // The data-address picture beside it was drawn all along.
    expect(container.querySelector('img[alt="Site plan"]')?.getAttribute('src')).toMatch(/^data:/);
  }, 20_000);

  test('a formula is typeset', async () => {
    const { container } = show(golden('embeds-and-sections.json'));
    // The typesetter is loaded on first use, which takes a while on a busy machine.
    await waitFor(() => expect(container.querySelector('.ve-equation-block .katex')).not.toBeNull(), { timeout: 10_000 });
  }, 20_000);

  test('a date stamp and a reference show as text chips', async () => {
    const { container } = show(golden('text-and-inline.json'));
    // Without a leaf context there is no leaf to show.
    await waitFor(() => expect(container.querySelector('.ve-ref-missing')).not.toBeNull());
    expect(container.querySelector('.ve-ref-missing')?.textContent).toBe('ref not found');
    expect(container.querySelector('.ve-datetime-pill')?.textContent).toMatch(/^\w{3} Mar 0[45] 2025/);
  });
});
