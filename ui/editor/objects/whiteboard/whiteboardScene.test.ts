// The stored view state keeps exactly the listed keys.
import { describe, expect, test } from 'vitest';
import { readScene, STORED_APP_STATE_KEYS, storedScene } from './whiteboardScene';
import { sceneHasDrawing } from '../../nodes/WhiteboardNode';

describe('stored drawings', () => {
  test('only the listed view-state keys are kept, dark mode from the theme', () => {
    const full = Object.fromEntries([...STORED_APP_STATE_KEYS, 'selectedElementIds', 'scrollX', 'collaborators'].map((k) => [k, 1]));
    const scene = storedScene({ ...full, theme: 'dark' }, [{ id: 'a' }], {});
    expect(Object.keys(scene.appState).sort()).toEqual([...STORED_APP_STATE_KEYS].sort());
    expect(scene.appState.exportWithDarkMode).toBe(true);
    expect(Object.keys(JSON.parse(JSON.stringify(scene)))).toEqual(['appState', 'elements', 'files']);
  });

  test('an empty or deleted-only scene is not worth saving; unreadable data reads as empty', () => {
    expect(sceneHasDrawing(JSON.stringify(storedScene({}, [], {})))).toBe(false);
    expect(sceneHasDrawing(JSON.stringify(storedScene({}, [{ isDeleted: true }], {})))).toBe(false);
    expect(readScene('{oops').elements).toEqual([]);
  });
});
