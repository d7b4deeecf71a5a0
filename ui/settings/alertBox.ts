// A blocking message for the few failures the user must see at once: the
// system message box in a native window, the page's own alert in a browser.
import { invoke, isNativeWindow } from '@bridge/host';

export async function alertBox(message: string): Promise<void> {
  if (isNativeWindow()) {
    try {
      await invoke('dialog.message', { message });
      return;
    } catch (error) {
      console.error('Message box failed:', error);
    }
  }
  window.alert(message);
}
