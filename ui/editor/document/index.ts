export { serializeDocument, serializeEditor, canonicalDocument } from './serialize';
export { normalizeDocumentText, sameDocumentText } from './normalize';
export { loadDocument, type BodyKind } from './load';
export { readDocumentJson } from './readStored';
export { EDITOR_HTML_CONFIG, $documentToHtml, $nodesFromHtml } from './html';
export { registerStructuralRules, $applyStructuralRules } from './structure';
export { documentPlainText } from './plainText';
export { $createCollapsibleSection, $createLayout, $createTableWithHeaders } from './create';
export { createDocumentEditor } from './headless';
