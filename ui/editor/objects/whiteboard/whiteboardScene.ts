// The stored form of a drawing: exactly the listed view-state keys, the
// drawn elements and the embedded files.

export const STORED_APP_STATE_KEYS = [
  'exportBackground',
  'exportScale',
  'exportWithDarkMode',
  'isBindingEnabled',
  'isLoading',
  'name',
  'theme',
  'viewBackgroundColor',
  'viewModeEnabled',
  'zenModeEnabled',
  'zoom',
] as const;

export interface StoredScene {
  appState: Record<string, unknown>;
  elements: ReadonlyArray<{ isDeleted?: boolean } & Record<string, unknown>>;
  files: Record<string, unknown>;
}

export function storedScene(
  appState: Record<string, unknown>,
  elements: StoredScene['elements'],
  files: Record<string, unknown>,
): StoredScene {
  const kept: Record<string, unknown> = {};
  for (const key of STORED_APP_STATE_KEYS) if (key in appState) kept[key] = appState[key];
  kept.exportWithDarkMode = appState.theme === 'dark';
  return { appState: kept, elements, files };
}

export function readScene(data: string): StoredScene {
  try {
    const parsed = JSON.parse(data) as Partial<StoredScene>;
    return {
      appState: parsed && typeof parsed.appState === 'object' && parsed.appState ? parsed.appState : {},
      elements: Array.isArray(parsed?.elements) ? parsed.elements : [],
      files: parsed && typeof parsed.files === 'object' && parsed.files ? parsed.files : {},
    };
  } catch {
    return { appState: {}, elements: [], files: {} };
  }
}
