// Words of congratulation picked out as "keyword" nodes, in about thirty
// languages; a word counts only when it stands alone.
export const CONGRATULATION_WORDS = [
  'congrats', 'congratulations', 'congratulation', // English
  'felicidades', 'enhorabuena', // Spanish
  'félicitations', 'felicitations', 'bravo', // French
  'glückwunsch', 'gratuliere', // German
  'congratulazioni', 'auguri', 'complimenti', // Italian
  'parabéns', 'parabens', // Portuguese
  'gefeliciteerd', 'proficiat', // Dutch
  'gratulerer', // Norwegian
  'grattis', // Swedish
  'tillykke', // Danish
  'onnittelut', 'onneksi olkoon', // Finnish
  'gratulacje', // Polish
  'gratulace', 'gratuluji', // Czech
  'gratulujem', // Slovak
  'gratulálok', // Hungarian
  'felicitări', 'felicitari', // Romanian
  'поздравляю', 'поздравления', // Russian
  'вітаю', // Ukrainian
  'честито', // Bulgarian
  'συγχαρητήρια', // Greek
  'tebrikler', // Turkish
  'מזל טוב', // Hebrew
  'مبروك', 'تهانينا', // Arabic
  'تبریک', // Persian
  'बधाई', 'बधाई हो', // Hindi
  'অভিনন্দন', // Bengali
  '恭喜', '祝贺', '恭喜恭喜', // Chinese
  'おめでとう', 'おめでとうございます', // Japanese
  '축하합니다', '축하해', // Korean
  'ยินดีด้วย', // Thai
  'chúc mừng', // Vietnamese
  'selamat', // Indonesian, Malay
  'pongezi', 'hongera', // Swahili
  'zorionak', // Basque
  'llongyfarchiadau', // Welsh
  'comhghairdeas', // Irish
];

const escape = (s: string) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
// Longest first, so "congratulations" wins over "congratulation".
const ALTERNATIVES = [...CONGRATULATION_WORDS].sort((a, b) => b.length - a.length).map(escape).join('|');
const KEYWORD = new RegExp(`(?<![\\p{L}\\p{N}_])(${ALTERNATIVES})(?![\\p{L}\\p{N}_])`, 'iu');

/** Where the first word of congratulation stands alone in `text`. */
export function findCongratulation(text: string): { start: number; end: number } | null {
  const m = KEYWORD.exec(text);
  return m === null ? null : { start: m.index, end: m.index + m[1].length };
}
