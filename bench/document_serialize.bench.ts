// Document layer costs behind opening and saving a large note: a 1 MB body
// (about 560 KB of JSON for 2,000 paragraphs of text plus two pictures held
// as data addresses of 220 KB each). Run: npx vitest bench --run bench/document_serialize.bench.ts
import { bench, describe } from 'vitest';
import { createDocumentEditor } from '../ui/editor/document/headless';
import { loadDocument } from '../ui/editor/document/load';
import { serializeEditor } from '../ui/editor/document/serialize';
import { normalizeDocumentText } from '../ui/editor/document/normalize';

const text = (t: string) => ({ detail: 0, format: 0, mode: 'normal', style: '', text: t, type: 'text', version: 1 });
const paragraph = (children: object[]) => ({
  children, direction: 'ltr', format: '', indent: 0, type: 'paragraph', version: 1, textFormat: 0, textStyle: '',
});
const picture = (n: number) => ({
  type: 'image', version: 1, altText: `picture ${n}`,
  caption: { editorState: { root: { children: [], direction: null, format: '', indent: 0, type: 'root', version: 1 } } },
  height: 0, maxWidth: 500, showCaption: false, src: `data:image/png;base64,${'A'.repeat(220_000)}`, width: 0,
});

const blocks: object[] = [];
for (let i = 0; i < 2000; i++) {
  blocks.push(paragraph([text(`Paragraph ${i}: ${'lorem ipsum dolor sit amet '.repeat(5)}`)]));
  if (i === 500 || i === 1500) blocks.push(paragraph([picture(i)]));
}
const body = JSON.stringify({ root: { children: blocks, direction: 'ltr', format: '', indent: 0, type: 'root', version: 1 } });
const editor = createDocumentEditor();
loadDocument(editor, body);

describe(`document of ${(body.length / 1e6).toFixed(2)} MB`, () => {
  bench('read into an editor', () => {
    loadDocument(createDocumentEditor(), body);
  });
  bench('write the stored text', () => {
    serializeEditor(editor);
  });
  bench('framework export alone (for comparison)', () => {
    JSON.stringify(editor.getEditorState().toJSON());
  });
  bench('normalise for comparison', () => {
    normalizeDocumentText(body);
  });
});
