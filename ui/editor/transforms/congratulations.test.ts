// Congratulation keywords: whole words in several scripts, never parts of words.
import { describe, expect, it } from 'vitest';
import { findCongratulation } from './congratulations';

describe('congratulation keywords', () => {
  it.each([
    ['Congrats!', 'Congrats'],
    ['well, congratulations on it', 'congratulations'],
    ['Herzlichen Glückwunsch', 'Glückwunsch'],
    ['¡Felicidades!', 'Felicidades'],
    ['поздравляю тебя', 'поздравляю'],
    ['恭喜', '恭喜'],
  ])('%j picks out %j', (text, word) => {
    const found = findCongratulation(text);
    expect(found && text.slice(found.start, found.end)).toBe(word);
  });

  it.each(['congratsy', 'uncongrats', 'bravos', 'nothing here'])('%j has none', (text) => {
    expect(findCongratulation(text)).toBeNull();
  });
});
