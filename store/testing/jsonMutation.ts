// Damage for property tests of readers: every place in a JSON value, and
// the value with one place replaced or removed. Test-only.

export type Path = (string | number)[];

/** Every place in a value: the path to it, outermost first. */
export function jsonPlaces(value: unknown, path: Path = []): Path[] {
  const here = [path];
  if (Array.isArray(value)) return here.concat(...value.map((v, i) => jsonPlaces(v, [...path, i])));
  if (value !== null && typeof value === 'object')
    return here.concat(...Object.entries(value).map(([k, v]) => jsonPlaces(v, [...path, k])));
  return here;
}

/** `value` with the place at `path` replaced, or removed when `by` is undefined. */
export function withPlaceReplaced(value: unknown, path: Path, by: unknown): unknown {
  if (path.length === 0) return by;
  const [head, ...rest] = path;
  if (Array.isArray(value)) {
    const copy = [...value];
    if (rest.length === 0 && by === undefined) copy.splice(head as number, 1);
    else copy[head as number] = withPlaceReplaced(copy[head as number], rest, by);
    return copy;
  }
  const copy = { ...(value as Record<string, unknown>) };
  if (rest.length === 0 && by === undefined) delete copy[head as string];
  else copy[head as string] = withPlaceReplaced(copy[head as string], rest, by);
  return copy;
}

/** `value` after each change: [a number picking the place, the new value]. */
export function damaged(value: unknown, changes: [number, unknown][]): unknown {
  let out = value;
  for (const [at, by] of changes) {
    const all = jsonPlaces(out);
    out = withPlaceReplaced(out, all[at % all.length], by);
  }
  return out;
}
