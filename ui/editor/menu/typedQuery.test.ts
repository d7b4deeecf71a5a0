import { describe, expect, test } from 'vitest';
import { $createParagraphNode, $createTextNode, $getRoot, type TextNode } from 'lexical';
import { createDocumentEditor } from '../document/headless';
import { matchSlashQuery } from '../slash/slashQuery';
import { $wholeTypedQuery } from './typedQuery';

// Each case: the text split as the menu split it, and what is left once the query is removed.
const cases: [string, string, string, string][] = [
  ['menu up to date', 'Buy ', '/task', 'Buy '],
  ['menu one key behind', 'Buy /', 'task', 'Buy '],
  ['menu two keys behind, at the line start', '/t', 'ask', ''],
  ['no slash query before it', 'Buy ', 'task', 'Buy '],
];

describe('$wholeTypedQuery', () => {
  test.each(cases)('%s', (_name, before, split, left) => {
    const editor = createDocumentEditor();
    let rest = '';
    editor.update(
      () => {
        const query = $createTextNode(split);
        $getRoot().clear().append($createParagraphNode().append($createTextNode(before), query));
        $wholeTypedQuery(query as TextNode, matchSlashQuery)?.remove();
        rest = $getRoot().getTextContent();
      },
      { discrete: true },
    );
    expect(rest).toBe(left);
  });
});
