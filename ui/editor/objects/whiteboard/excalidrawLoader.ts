// The whiteboard module is large, so it is loaded the first time a drawing
// is shown or edited. Its fonts are part of the program: the asset path
// points at the copy the build puts next to the page, never at a network.
type ExcalidrawModule = typeof import('@excalidraw/excalidraw');

let loading: Promise<ExcalidrawModule> | null = null;

export function loadExcalidraw(): Promise<ExcalidrawModule> {
  if (!loading) {
    (window as unknown as { EXCALIDRAW_ASSET_PATH: string }).EXCALIDRAW_ASSET_PATH = new URL(
      '/excalidraw-assets/',
      window.location.href,
    ).href;
    loading = Promise.all([import('@excalidraw/excalidraw'), import('@excalidraw/excalidraw/index.css')]).then(
      ([mod]) => mod,
    );
  }
  return loading;
}
