import { describe, expect, test } from 'vitest';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { createDocumentEditor } from './headless';
import { loadDocument } from './load';
import { normalizeDocumentText } from './normalize';
import { serializeEditor } from './serialize';
import { CATALOGUE } from './catalogue';
import { createEditor } from 'lexical';
import { EDITOR_NODES, editorTheme, EDITOR_HTML_CONFIG } from '../nodes';
import { registerStructuralRules } from './structure';

const goldenDir = join(__dirname, 'golden');
const goldens = readdirSync(goldenDir)
  .filter((f) => f.endsWith('.json'))
  .map((name) => ({ name, text: readFileSync(join(goldenDir, name), 'utf8') }));

function roundTrip(text: string): string {
  const editor = createDocumentEditor();
  expect(loadDocument(editor, text)).toBe('document');
  return serializeEditor(editor);
}

type Node = Record<string, unknown> & { children?: Node[] };

function collect(node: unknown, types: Set<string>, keys: Set<string>): void {
  if (Array.isArray(node)) return node.forEach((n) => collect(n, types, keys));
  if (!node || typeof node !== 'object') return;
  const n = node as Node;
  if (typeof n.type === 'string' && typeof n.version === 'number') {
    types.add(n.type);
    for (const k of Object.keys(n)) keys.add(`${n.type}.${k}`);
  }
  for (const value of Object.values(n)) collect(value, types, keys);
}

describe('stored documents', () => {
  test.each(goldens)('$name is written back exactly as stored', ({ text }) => {
    expect(roundTrip(text)).toBe(normalizeDocumentText(text));
  });

  test('the golden corpus uses every node type and every own key of the catalogue', () => {
    const types = new Set<string>();
    const keys = new Set<string>();
    for (const { text } of goldens) collect(JSON.parse(text), types, keys);
    expect([...types].sort()).toEqual(Object.keys(CATALOGUE).sort());
    const ownKeys = Object.entries(CATALOGUE).flatMap(([type, spec]) => spec.own.map((k) => `${type}.${k.name}`));
    expect(ownKeys.filter((k) => !keys.has(k))).toEqual([]);
  });

  test('a written document reads back to the same text', () => {
    for (const { text } of goldens) {
      const once = roundTrip(text);
      expect(roundTrip(once)).toBe(once);
    }
  });

  test('keys stored in another order are written in the catalogue order', () => {
    const reversed = (value: unknown): unknown => {
      if (Array.isArray(value)) return value.map(reversed);
      if (!value || typeof value !== 'object') return value;
      return Object.fromEntries(Object.entries(value).reverse().map(([k, v]) => [k, reversed(v)]));
    };
    for (const { text } of goldens) {
      expect(roundTrip(JSON.stringify(reversed(JSON.parse(text))))).toBe(normalizeDocumentText(text));
    }
  });

  test('a leaf reference is written with its four keys only, whatever it was stored with', () => {
    const stored = JSON.stringify({
      root: {
        type: 'root',
        children: [
          {
            type: 'paragraph',
            children: [{ extra: true, $: { x: 1 }, version: 1, type: 'leaf-reference', field: 'tags', leafId: 'item-7' }],
          },
        ],
      },
    });
    expect(roundTrip(stored)).toContain('"children":[{"leafId":"item-7","field":"tags","type":"leaf-reference","version":1}]');
  });

  test.each(goldens)('$name opened in an editor on screen echoes the stored text', ({ text }) => {
    const host = document.createElement('div');
    host.contentEditable = 'true';
    document.body.append(host);
    const editor = createEditor({
      nodes: [...EDITOR_NODES],
      theme: editorTheme,
      html: EDITOR_HTML_CONFIG,
      onError: (error) => {
        throw error;
      },
    });
    registerStructuralRules(editor);
    editor.setRootElement(host);
    expect(loadDocument(editor, text)).toBe('document');
    expect(serializeEditor(editor)).toBe(normalizeDocumentText(text));
    host.remove();
  });
});
