// The one switch between the light and dark theme: the `dark` class on the
// root element, which every `dark:` style keys on.
export function applyDarkMode(on: boolean): void {
  if (typeof document !== 'undefined') document.documentElement.classList.toggle('dark', on);
}
