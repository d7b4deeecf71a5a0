// Record ids: a kind prefix and the millisecond clock ("item-1714555800000"),
// or for records made by a branch import the same followed by "-" and five
// base-36 characters. Two records made within one millisecond would collide,
// so each form hands out at least one more than it last did.

export type IdPrefix = 'client-' | 'item-' | 'comment-' | 'tag-' | 'type-' | 'tpl-';

const lastIssued = new Map<string, number>();

function nextClockValue(form: string): number {
  const now = Date.now();
  const last = lastIssued.get(form);
  const value = last !== undefined && now <= last ? last + 1 : now;
  lastIssued.set(form, value);
  return value;
}

const BASE36 = '0123456789abcdefghijklmnopqrstuvwxyz';

function randomSuffix(length: number): string {
  const bytes = new Uint8Array(length);
  if (globalThis.crypto?.getRandomValues) {
    globalThis.crypto.getRandomValues(bytes);
  } else {
    for (let i = 0; i < length; i++) bytes[i] = Math.floor(Math.random() * 256);
  }
  // 252 is the largest multiple of 36 below 256; redraw above it so every
  // character is equally likely.
  let out = '';
  for (let i = 0; i < length; i++) {
    let b = bytes[i];
    while (b >= 252) b = Math.floor(Math.random() * 252);
    out += BASE36[b % 36];
  }
  return out;
}

/** "client-", "item-", ... followed by the millisecond clock. */
export function makeId(prefix: IdPrefix): string {
  return prefix + nextClockValue(prefix);
}

/** The form used for records made by a branch import: clock, "-", five base-36 characters. */
export function makeImportId(prefix: IdPrefix): string {
  return prefix + nextClockValue(prefix + 'import') + '-' + randomSuffix(5);
}
