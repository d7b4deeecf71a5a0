// The whiteboard dialog: the drawing surface over the whole window, dark
// when the program is (following the document's "dark" class), with
// "Discard" (after a confirmation) and "Save".
import { useEffect, useRef, useState } from 'react';
import * as RadixDialog from '@radix-ui/react-dialog';
import { Button } from '@common/ui/Button';
import { ConfirmDialog } from '@common/ui/ConfirmDialog';
import { EDITOR_POPUP_ATTRIBUTE } from '../../editor/menuContext';
import { loadExcalidraw } from './excalidrawLoader';
import { storedScene, type StoredScene } from './whiteboardScene';

type Module = Awaited<ReturnType<typeof loadExcalidraw>>;
type Api = {
  getSceneElements: () => ReadonlyArray<Record<string, unknown>>;
  getAppState: () => Record<string, unknown>;
  getFiles: () => Record<string, unknown>;
};

function useDarkClass(): boolean {
  const [dark, setDark] = useState(() => document.documentElement.classList.contains('dark'));
  useEffect(() => {
    const observer = new MutationObserver(() => setDark(document.documentElement.classList.contains('dark')));
    observer.observe(document.documentElement, { attributes: true, attributeFilter: ['class'] });
    return () => observer.disconnect();
  }, []);
  return dark;
}

export function WhiteboardDialog({
  initial,
  onSave,
  onDiscard,
}: {
  initial: StoredScene;
  /** Called with the scene to store; an empty scene means "remove the drawing". */
  onSave: (scene: StoredScene) => void;
  onDiscard: () => void;
}) {
  const [mod, setMod] = useState<Module | null>(null);
  const [failed, setFailed] = useState(false);
  const [confirming, setConfirming] = useState(false);
  const api = useRef<Api | null>(null);
  const dark = useDarkClass();

  useEffect(() => {
    loadExcalidraw().then(setMod, () => setFailed(true));
  }, []);

  const scene = (): StoredScene => {
    const current = api.current;
    if (!current) return initial;
    return storedScene(current.getAppState(), current.getSceneElements() as StoredScene['elements'], current.getFiles());
  };
  const drawn = () => scene().elements.some((e) => !e.isDeleted);

  const Excalidraw = mod?.Excalidraw;
  return (
    <RadixDialog.Root open onOpenChange={() => undefined}>
      <RadixDialog.Portal>
        <RadixDialog.Content
          {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
          aria-describedby={undefined}
          className="ve-whiteboard-dialog fixed inset-0 z-[80] flex flex-col bg-white dark:bg-gray-900"
          onEscapeKeyDown={(event) => {
            event.preventDefault();
            // Nothing drawn: Escape closes (and drops an empty drawing);
            // with a drawing it asks first, so Escape never loses one.
            if (drawn()) setConfirming(true);
            else onSave(scene());
          }}
        >
          <RadixDialog.Title className="sr-only">Whiteboard</RadixDialog.Title>
          <div className="flex justify-end gap-2 border-b border-gray-200 p-2 dark:border-gray-700">
            <Button onClick={() => setConfirming(true)}>Discard</Button>
            <Button variant="primary" onClick={() => onSave(scene())}>
              Save
            </Button>
          </div>
          <div className="relative min-h-0 flex-1">
            {Excalidraw ? (
              <Excalidraw
                theme={dark ? 'dark' : 'light'}
                initialData={{
                  elements: initial.elements as never,
                  appState: { ...initial.appState, theme: dark ? 'dark' : 'light' } as never,
                  files: initial.files as never,
                }}
                excalidrawAPI={(a) => (api.current = a as unknown as Api)}
              />
            ) : (
              <div className="p-6 text-sm text-gray-500">{failed ? 'The whiteboard could not be loaded.' : 'Loading...'}</div>
            )}
          </div>
          <ConfirmDialog
            open={confirming}
            onOpenChange={setConfirming}
            title="Discard"
            message="Are you sure you want to discard the changes?"
            confirmLabel="Discard"
            destructive
            onConfirm={onDiscard}
          />
        </RadixDialog.Content>
      </RadixDialog.Portal>
    </RadixDialog.Root>
  );
}
