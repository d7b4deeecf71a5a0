import { describe, expect, it } from 'vitest';
import { withBrowserTabs } from './browserWindows';

function setup(answer: (cmd: string) => Promise<unknown>) {
  const opened: { url: string; name: string; focused: boolean }[] = [];
  const tabs = {
    open(url: string, name: string) {
      const tab = { url, name, focused: false };
      opened.push(tab);
      return { focus: () => void (tab.focused = true) };
    },
  };
  const send = withBrowserTabs(answer, () => 'a b', tabs, (id) => 'editor-' + id.replace(/-/g, '_'));
  return { send, opened };
}

describe('browser mode editor tabs', () => {
  it('opens and focuses the tab named by the window label, passing the token on', async () => {
    const { send, opened } = setup(async () => null);
    await send('open_note_window', { itemId: 'item-7', itemTitle: 'x' });
    expect(opened).toEqual([{ url: '/editor?id=item-7&token=a%20b', name: 'editor-item_7', focused: true }]);
  });

  it('opens nothing for other commands or when the host refuses', async () => {
    const { send, opened } = setup(async (cmd) => {
      if (cmd === 'open_note_window') throw 'Item not found';
      return 1;
    });
    await expect(send('get_app_version', {})).resolves.toBe(1);
    await expect(send('open_note_window', { itemId: 'item-7' })).rejects.toBe('Item not found');
    expect(opened).toEqual([]);
  });
});
