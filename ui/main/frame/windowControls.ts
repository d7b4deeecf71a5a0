// The window services the title bar uses; the host acts on the calling window.
import { invoke } from '@bridge/host';

function call(service: string): Promise<unknown> {
  return invoke(service).catch((error) => {
    console.error(`Window service ${service} failed:`, error);
    return null;
  });
}

export const minimizeWindow = () => call('window.minimize');
export const maximizeWindow = () => call('window.maximize');
export const unmaximizeWindow = () => call('window.unmaximize');
export const closeWindow = () => call('window.close');
export const startWindowDrag = () => call('window.startDragging');

export async function isWindowMaximized(): Promise<boolean> {
  try {
    return Boolean(await invoke('window.isMaximized'));
  } catch {
    return false;
  }
}
