// The one way every page reaches the host. Whether a call travels over the
// native web view bridge or over loopback HTTP (browser mode, tests) is hidden
// here; callers see a promise that resolves with the command's JSON value or
// rejects with the host's error text (a plain string).
import { withBrowserTabs } from './browserWindows';

export type HostArgs = Record<string, unknown>;
export type Transport = (cmd: string, args: HostArgs) => Promise<unknown>;
export type HostKind = 'native' | 'browser' | 'custom';

interface NativeBridge {
  messageHandlers?: { ipc?: { postMessage(message: unknown): Promise<unknown> } };
}

interface InjectedHostInfo {
  label?: string;
  transport?: 'native';
}

declare global {
  interface Window {
    webkit?: NativeBridge;
    __VANTREL__?: InjectedHostInfo;
    __vantrelEmit?: (event: string, payload: unknown) => void;
  }
}

const TOKEN_KEY = 'vantrel.token';

/** How every failure to reach the host at all begins. */
export const NOT_CONNECTED = 'Not connected to Vantrel';

export function isNotConnected(error: unknown): boolean {
  return String(error instanceof Error ? error.message : error).startsWith(NOT_CONNECTED);
}

let transport: Transport | null = null;
let kind: HostKind | null = null;
let label: string | null = null;

const listeners = new Map<string, Set<(payload: unknown) => void>>();

function hasWindow(): boolean {
  return typeof window !== 'undefined';
}

/** Label of the window this page lives in ("main", "editor-item_42"). */
export function windowLabel(): string {
  if (label) return label;
  if (hasWindow() && window.__VANTREL__?.label) return window.__VANTREL__.label;
  if (hasWindow()) {
    const url = new URL(window.location.href);
    if (url.pathname.startsWith('/editor')) {
      const id = url.searchParams.get('id') ?? '';
      return editorWindowLabel(id);
    }
  }
  return 'main';
}

/** "editor-" followed by the leaf id with every "-" replaced by "_". */
export function editorWindowLabel(itemId: string): string {
  return 'editor-' + itemId.replace(/-/g, '_');
}

function browserToken(): string | null {
  if (!hasWindow()) return null;
  const fromUrl = new URL(window.location.href).searchParams.get('token');
  if (fromUrl) {
    // Kept for addresses without it, a moment later: the first use of the
    // tab's storage can block the page for a tenth of a second, and the
    // first call to the host is waiting.
    setTimeout(() => {
      try {
        sessionStorage.setItem(TOKEN_KEY, fromUrl);
      } catch {
        /* storage may be unavailable; the URL still carries the token */
      }
    }, 0);
    return fromUrl;
  }
  try {
    return sessionStorage.getItem(TOKEN_KEY);
  } catch {
    return null;
  }
}

/** Transport over POST /ipc, used by browser mode and by tests running in Node. */
export function createHttpTransport(baseUrl: string, token: string, callerLabel: () => string): Transport {
  const endpoint = baseUrl.replace(/\/$/, '') + '/ipc';
  return async (cmd, args) => {
    const response = await fetch(endpoint, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Vantrel-Token': token },
      body: JSON.stringify({ cmd, args, label: callerLabel() }),
    });
    // A refused access key: this page was opened from an old or a hand-made address.
    if (response.status === 403) throw `${NOT_CONNECTED}: this address's access key was refused`;
    let body: { ok?: unknown; error?: string };
    try {
      body = await response.json();
    } catch {
      throw `Host answered HTTP ${response.status} without a result`;
    }
    if (body && typeof body.error === 'string') throw body.error;
    if (!response.ok) throw `Host answered HTTP ${response.status}`;
    return body.ok ?? null;
  };
}

function createNativeTransport(): Transport | null {
  const handler = hasWindow() ? window.webkit?.messageHandlers?.ipc : undefined;
  if (!handler) return null;
  return async (cmd, args) => {
    // The native side answers {ok} or {error}; a rejected promise means the
    // bridge itself failed.
    const answer = (await handler.postMessage({ cmd, args })) as { ok?: unknown; error?: string } | null;
    if (answer && typeof answer.error === 'string') throw answer.error;
    return answer?.ok ?? null;
  };
}

function detect(): Transport {
  if (transport) return transport;
  const native = createNativeTransport();
  if (native) {
    transport = native;
    kind = 'native';
    return transport;
  }
  const token = browserToken();
  if (hasWindow() && token) {
    transport = withBrowserTabs(createHttpTransport(window.location.origin, token, windowLabel), browserToken, window, editorWindowLabel);
    kind = 'browser';
    return transport;
  }
  throw `${NOT_CONNECTED}: this page has no access key`;
}

/** Replaces the transport (tests, or a host other than the defaults). */
export function setTransport(next: Transport, nextKind: HostKind = 'custom', nextLabel?: string): void {
  transport = next;
  kind = nextKind;
  if (nextLabel !== undefined) label = nextLabel;
}

export function hostKind(): HostKind {
  detect();
  return kind as HostKind;
}

/** True when the page is drawn inside a native window (own title bar, window buttons). */
export function isNativeWindow(): boolean {
  try {
    return hostKind() === 'native';
  } catch {
    return false;
  }
}

export async function invoke<T = unknown>(cmd: string, args: HostArgs = {}): Promise<T> {
  return (await detect()(cmd, args)) as T;
}

/** Subscribes to an event the host pushes (for example "resized"). */
export function onHostEvent(event: string, callback: (payload: unknown) => void): () => void {
  let set = listeners.get(event);
  if (!set) {
    set = new Set();
    listeners.set(event, set);
  }
  set.add(callback);
  return () => set!.delete(callback);
}

function emit(event: string, payload: unknown): void {
  listeners.get(event)?.forEach((cb) => cb(payload));
}

if (hasWindow()) {
  window.__vantrelEmit = emit;
}
