// When "@" asks for a name, and which names answer: "@" at the start of a
// text or after white space or "(", then up to 75 name characters (no white
// space or punctuation), each of which may be followed by one space, one
// punctuation mark, or a period and a space.
import { MENTION_NAMES } from './mentionNames';

export const MENTION_LIMIT = 5;
export const MENTION_ANSWER_MS = 500;

const PUNCTUATION = '\\.,\\+\\*\\?\\$\\@\\|#{}\\(\\)\\^\\-\\[\\]\\\\/!%\'"~=<>_:;';
const NAME_CHAR = `[^${PUNCTUATION}\\s]`;
const JOIN = `(?:\\. |[ ${PUNCTUATION}])?`;
const TRIGGER = new RegExp(`(^|\\s|\\()(@((?:${NAME_CHAR}${JOIN}){1,75}))$`);

export function matchMentionQuery(textBeforeCaret: string): { leadOffset: number; matchingString: string; replaceableString: string } | null {
  const m = TRIGGER.exec(textBeforeCaret);
  return m === null ? null : { leadOffset: m.index + m[1].length, matchingString: m[3], replaceableString: m[2] };
}

/** Names containing the query (any case), at most five. */
export function findMentionNames(query: string, names: readonly string[] = MENTION_NAMES): string[] {
  const q = query.toLowerCase();
  const found: string[] = [];
  for (const name of names) {
    if (name.toLowerCase().includes(q)) found.push(name);
    if (found.length === MENTION_LIMIT) break;
  }
  return found;
}

/**
 * Answers a query after a pause, remembering every answer for the life of
 * one editor: a query asked again is answered at once.
 */
export class MentionLookup {
  private readonly answers = new Map<string, string[]>();

  cached(query: string): string[] | undefined {
    return this.answers.get(query);
  }

  /** Calls back after the pause unless cancelled; returns the cancel. */
  ask(query: string, answer: (names: string[]) => void): () => void {
    const known = this.answers.get(query);
    if (known) {
      answer(known);
      return () => {};
    }
    const timer = setTimeout(() => {
      const names = findMentionNames(query);
      this.answers.set(query, names);
      answer(names);
    }, MENTION_ANSWER_MS);
    return () => clearTimeout(timer);
  }
}
