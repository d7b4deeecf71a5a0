// Words of congratulation become highlighted "keyword" nodes.
import { useCallback } from 'react';
import { useLexicalTextEntity } from '@lexical/react/useLexicalTextEntity';
import type { TextNode } from 'lexical';
import { $createKeywordNode, KeywordNode } from '../nodes/KeywordNode';
import { findCongratulation } from '../transforms/congratulations';

export function KeywordsPlugin() {
  const createKeyword = useCallback((node: TextNode) => $createKeywordNode(node.getTextContent()), []);
  useLexicalTextEntity<KeywordNode>(findCongratulation, KeywordNode, createKeyword);
  return null;
}
