// What bench/search_pure.mjs bundles: the pure search functions of the sidebar search.
export { parseSearchQuery } from '../ui/main/search/parseSearchQuery';
export { rankLeafs } from '../ui/main/search/searchLeafs';
export { setNoteTexts } from '../ui/main/search/noteTextIndex';
export { extractPlainText } from '../store/plainText';
