// The text of a .vtx file the user picks. A native window asks the host for
// the system's Open File dialog and reads the file through the host; a
// browser tab (browser mode has no system dialogs) uses the browser's own
// file chooser and reads the file in the page. Either way the text goes
// through the same checks.
import { isNativeWindow } from '@bridge/host';
import { pickVtxFile, readFile } from '../hostCommands';

/** The largest file read in the page, as the host limits its own reads. */
export const MAX_FILE_BYTES = 256 * 1024 * 1024;

/** Resolves with the file's text, or null when the user cancelled. */
export async function chooseFileText(): Promise<string | null> {
  if (isNativeWindow()) {
    const path = await pickVtxFile();
    return path ? readFile(path) : null;
  }
  const file = await browserFileChooser();
  if (!file) return null;
  if (file.size > MAX_FILE_BYTES) throw 'Failed to read file: the file is larger than 256 MB';
  return file.text();
}

function browserFileChooser(): Promise<File | null> {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.vtx';
    input.hidden = true;
    input.dataset.testid = 'vtx-file-input';
    const done = (file: File | null) => {
      input.remove();
      resolve(file);
    };
    input.addEventListener('change', () => done(input.files?.[0] ?? null), { once: true });
    input.addEventListener('cancel', () => done(null), { once: true });
    document.body.appendChild(input);
    input.click();
  });
}
