// Which pictures come from outside the program. Showing such a picture asks
// its server for it, which tells that server the note is being read, so a
// note never does that on its own: the user loads each one with a click.
// The addresses loaded (or inserted by the user) stay allowed while this page
// lives, so a picture loaded once does not fall back to its placeholder when
// the editor draws it again.
import { useSyncExternalStore } from 'react';

/**
 * The host an outside picture would be fetched from, or null when showing the
 * picture contacts nobody: data and blob addresses, the page's own files, and
 * addresses no web request can be made for (those show the broken-picture
 * placeholder as before). `page` is the address of the page showing it.
 */
export function outsidePictureHost(src: string, page: string): string | null {
  let address: URL;
  let own: URL;
  try {
    own = new URL(page);
    address = new URL(src.trim(), own);
  } catch {
    return null;
  }
  if (address.protocol !== 'http:' && address.protocol !== 'https:') return null;
  if (address.origin === own.origin) return null;
  return address.hostname;
}

/**
 * Whether the page may load the outside picture at `src` at all: only https
 * addresses are let through by the page's content policy, so a plain http
 * picture could only ever show as broken.
 */
export function outsidePictureLoadable(src: string): boolean {
  try {
    return new URL(src.trim()).protocol === 'https:';
  } catch {
    return false;
  }
}

/** True when showing the picture at `src` on this page would contact another server. */
export function isOutsidePicture(src: string): boolean {
  const page = globalThis.location?.href;
  return page !== undefined && outsidePictureHost(src, page) !== null;
}

const allowed = new Set<string>();
const listeners = new Set<() => void>();

/** Lets the picture at `src` load for the rest of this page's life. */
export function allowOutsidePicture(src: string): void {
  if (allowed.has(src)) return;
  allowed.add(src);
  listeners.forEach((listener) => listener());
}

export function outsidePictureAllowed(src: string): boolean {
  return allowed.has(src);
}

const subscribe = (listener: () => void) => {
  listeners.add(listener);
  return () => void listeners.delete(listener);
};

/**
 * The host to name in a placeholder while the picture at `src` must not load
 * yet; null once it may be shown.
 */
export function useOutsidePictureHost(src: string): string | null {
  const isAllowed = useSyncExternalStore(subscribe, () => allowed.has(src));
  if (isAllowed) return null;
  return outsidePictureHost(src, globalThis.location?.href ?? '');
}
