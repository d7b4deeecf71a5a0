// Reformatting a code block with the code formatter, which is loaded on
// first use together with the parser for the block's language.
type Loaded = { parser: string; plugins: unknown[] };

const LOADERS: Record<string, () => Promise<Loaded>> = {
  css: async () => ({ parser: 'css', plugins: [await import('prettier/plugins/postcss')] }),
  html: async () => ({
    parser: 'html',
    plugins: await Promise.all([
      import('prettier/plugins/html'),
      import('prettier/plugins/babel'),
      import('prettier/plugins/estree'),
      import('prettier/plugins/postcss'),
    ]),
  }),
  javascript: async () => ({
    parser: 'babel',
    plugins: await Promise.all([import('prettier/plugins/babel'), import('prettier/plugins/estree')]),
  }),
  markdown: async () => ({ parser: 'markdown', plugins: [await import('prettier/plugins/markdown')] }),
  typescript: async () => ({
    parser: 'typescript',
    plugins: await Promise.all([import('prettier/plugins/typescript'), import('prettier/plugins/estree')]),
  }),
};

const ALIASES: Record<string, string> = { js: 'javascript', ts: 'typescript', md: 'markdown', xml: 'html', markup: 'html' };

/** The formatter's name for a block language, or null when it cannot format it. */
export function formattableLanguage(language: string | undefined): string | null {
  const name = ALIASES[language ?? ''] ?? language ?? '';
  return name in LOADERS ? name : null;
}

export async function formatCode(code: string, language: string): Promise<string> {
  const name = formattableLanguage(language);
  if (!name) throw new Error(`No formatter for ${language}`);
  const [{ format }, loaded] = await Promise.all([import('prettier/standalone'), LOADERS[name]()]);
  return format(code, { parser: loaded.parser, plugins: loaded.plugins as never });
}
