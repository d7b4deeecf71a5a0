// The languages a code block can be set to, by stored id, in menu order.
export const CODE_LANGUAGES: ReadonlyArray<{ id: string; name: string }> = [
  { id: 'c', name: 'C' },
  { id: 'clike', name: 'C-like' },
  { id: 'cpp', name: 'C++' },
  { id: 'css', name: 'CSS' },
  { id: 'html', name: 'HTML' },
  { id: 'java', name: 'Java' },
  { id: 'js', name: 'JavaScript' },
  { id: 'markdown', name: 'Markdown' },
  { id: 'objc', name: 'Objective-C' },
  { id: 'plain', name: 'Plain Text' },
  { id: 'powershell', name: 'PowerShell' },
  { id: 'py', name: 'Python' },
  { id: 'rust', name: 'Rust' },
  { id: 'sql', name: 'SQL' },
  { id: 'swift', name: 'Swift' },
  { id: 'typescript', name: 'TypeScript' },
  { id: 'xml', name: 'XML' },
];

// Ids the highlighter writes that name the same language as a menu entry.
const ALIASES: Record<string, string> = { javascript: 'js', python: 'py', ts: 'typescript', text: 'plain', plaintext: 'plain', md: 'markdown' };

export function codeLanguageName(id: string): string {
  const key = ALIASES[id] ?? id;
  return CODE_LANGUAGES.find((l) => l.id === key)?.name ?? (id || 'Plain Text');
}
