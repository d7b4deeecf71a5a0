// KaTeX is large, so it is loaded the first time a formula is drawn. Once it
// is in, HTML export can typeset synchronously as well.
type Katex = typeof import('katex').default;

let loaded: Katex | null = null;
let loading: Promise<Katex> | null = null;

export function loadKatex(): Promise<Katex> {
  if (!loading) {
    loading = Promise.all([import('katex'), import('katex/dist/katex.min.css').catch(() => null)]).then(
      ([mod]) => {
        loaded = mod.default;
        return loaded;
      },
    );
  }
  return loading;
}

export function loadedKatex(): Katex | null {
  return loaded;
}
