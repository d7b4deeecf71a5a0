// Everything the main window starts besides drawing: watchers, then start-up.
import { installAutomaticSelection } from './autoSelect';
import { installFocusReload } from './reload';
import { runStartup } from './startup';
import { installDarkModeClass, installResizeWatch } from './windowWatch';

export async function startMainWindow(): Promise<void> {
  installAutomaticSelection();
  installDarkModeClass();
  installResizeWatch();
  installFocusReload();
  await runStartup();
}
