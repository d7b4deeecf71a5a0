import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setTransport } from '@bridge/host';
import { checkForUpdates, clearPendingUpdate, hasPendingUpdate, relaunchApplication } from '@store/updates';
import { SoftwareUpdatesBox } from './SoftwareUpdatesBox';

const MIB = 1048576;

/** A native host whose updater answers as the test says; download events are pushed like the host does. */
function fakeHost(options: {
  offer?: { version: string; notes: string | null } | null;
  checkFails?: boolean;
  download?: (emit: (payload: unknown) => void) => Promise<void>;
  restartFails?: boolean;
}) {
  const calls: string[] = [];
  setTransport(async (cmd, args) => {
    calls.push(cmd);
    if (cmd === 'dialog.message') return void calls.push(`message: ${args.message}`);
    if (cmd === 'get_app_version') return '1.3.1';
    if (cmd === 'updater.check') {
      if (options.checkFails) throw 'Failed to check for updates: could not reach the server';
      return options.offer ? { rid: 7, currentVersion: '1.3.1', date: null, ...options.offer } : null;
    }
    if (cmd === 'updater.downloadAndInstall') {
      await options.download?.((payload) => window.__vantrelEmit?.('updater.download', payload));
      return null;
    }
    if (cmd === 'process.restart') {
      if (options.restartFails) throw 'exec failed';
      return null;
    }
    throw `unexpected ${cmd}`;
  }, 'native');
  return calls;
}

const click = async (name: RegExp | string) => {
  await act(async () => {
    fireEvent.click(await screen.findByRole('button', { name }));
  });
};

describe('Software Updates box', () => {
  beforeEach(() => {
    clearPendingUpdate();
    vi.spyOn(console, 'log').mockImplementation(() => {});
    vi.spyOn(console, 'error').mockImplementation(() => {});
  });
  afterEach(() => {
    cleanup();
    vi.restoreAllMocks();
  });

  it('checks, shows the offer, downloads with progress in mebibytes, and offers a restart', async () => {
    let release!: () => void;
    const calls = fakeHost({
      offer: { version: '1.4.0', notes: 'Faster search\nFewer crashes' },
      download: async (emit) => {
        emit({ event: 'Started', data: { contentLength: 50 * MIB } });
        emit({ event: 'Progress', data: { chunkLength: 10 * MIB } });
        emit({ event: 'Progress', data: { chunkLength: 15 * MIB } });
        await new Promise<void>((resolve) => (release = resolve));
        emit({ event: 'Progress', data: { chunkLength: 25 * MIB } });
        emit({ event: 'Finished' });
      },
    });
    render(<SoftwareUpdatesBox />);
    await click('Check for Updates');
    expect(await screen.findByText('Update Available!')).toBeTruthy();
    expect(screen.getByText('1.4.0').tagName).toBe('STRONG');
    expect(screen.getByText('Current: 1.3.1')).toBeTruthy();
    expect(screen.getByTestId('release-notes').textContent).toBe('Faster search\nFewer crashes');

    await click(/Download & Install/);
    expect(await screen.findByText('Downloading update...')).toBeTruthy();
    expect(screen.getByText('50% complete (25MB / 50MB)')).toBeTruthy();
    expect(screen.getByRole('progressbar').getAttribute('aria-valuenow')).toBe('50');
    expect((screen.getByRole('progressbar').firstChild as HTMLElement).style.width).toBe('50%');

    await act(async () => release());
    expect(await screen.findByText('Update Ready!')).toBeTruthy();
    expect(screen.getByText('Version 1.4.0 has been downloaded. Restart to apply the update.')).toBeTruthy();
    await click(/Restart Now/);
    expect(calls).toEqual(['get_app_version', 'updater.check', 'updater.downloadAndInstall', 'process.restart']);
  });

  it('shows an empty bar and "0% complete" when the size is not announced', async () => {
    let release!: () => void;
    fakeHost({
      offer: { version: '1.4.0', notes: null },
      download: async (emit) => {
        emit({ event: 'Started', data: {} });
        emit({ event: 'Progress', data: { chunkLength: 3 * MIB } });
        await new Promise<void>((resolve) => (release = resolve));
        emit({ event: 'Finished' });
      },
    });
    render(<SoftwareUpdatesBox />);
    await click('Check for Updates');
    expect(screen.queryByTestId('release-notes')).toBeNull();
    await click(/Download & Install/);
    expect(await screen.findByText('0% complete')).toBeTruthy();
    expect((screen.getByRole('progressbar').firstChild as HTMLElement).style.width).toBe('0%');
    await act(async () => release());
    expect(await screen.findByText('Update Ready!')).toBeTruthy();
  });

  it('says so when up to date, and host failures read "Unknown error" and "Download failed"', async () => {
    fakeHost({ offer: null });
    render(<SoftwareUpdatesBox />);
    await click('Check for Updates');
    expect(await screen.findByText("You're up to date!")).toBeTruthy();
    expect(screen.getByText('Version 1.3.1 is the latest version.')).toBeTruthy();

    fakeHost({ checkFails: true });
    await click('Check Again');
    expect(await screen.findByText('Update Check Failed')).toBeTruthy();
    expect(screen.getByText('Unknown error')).toBeTruthy();
    expect(console.error).toHaveBeenCalledWith('Update check failed:', expect.stringContaining('could not reach'));

    fakeHost({
      offer: { version: '1.4.0', notes: null },
      download: async () => {
        throw 'Failed to install update: signature check failed: the signature does not match the file';
      },
    });
    await click('Try Again');
    await click(/Download & Install/);
    expect(await screen.findByText('Update Check Failed')).toBeTruthy();
    expect(screen.getByText('Download failed')).toBeTruthy();
  });

  it('starts idle when shown again while the pending update survives; "Later" forgets it', async () => {
    fakeHost({ offer: { version: '1.4.0', notes: null }, download: async () => {} });
    const first = render(<SoftwareUpdatesBox />);
    await click('Check for Updates');
    await screen.findByText('Update Available!');
    first.unmount();

    render(<SoftwareUpdatesBox />);
    expect(screen.getByRole('button', { name: 'Check for Updates' })).toBeTruthy();
    expect(hasPendingUpdate()).toBe(true);

    await click('Check for Updates');
    await click(/Download & Install/);
    await click('Later');
    expect(hasPendingUpdate()).toBe(false);
    expect(screen.getByRole('button', { name: 'Check for Updates' })).toBeTruthy();
    // The same update is found again.
    await click('Check for Updates');
    expect(await screen.findByText('Update Available!')).toBeTruthy();
  });

  it('shows the system message box when the restart fails and stays ready', async () => {
    const calls = fakeHost({ offer: { version: '1.4.0', notes: null }, download: async () => {}, restartFails: true });
    render(<SoftwareUpdatesBox />);
    await click('Check for Updates');
    await click(/Download & Install/);
    await click(/Restart Now/);
    expect(calls).toContain('message: Failed to restart. Please restart the application manually.');
    expect(console.error).toHaveBeenCalledWith('Relaunch failed:', 'exec failed');
    expect(screen.getByText('Update Ready!')).toBeTruthy();
  });
});

describe('update operations outside the desktop app', () => {
  afterEach(cleanup);

  it('answers that updates need the desktop app, and the box is not shown', async () => {
    const calls: string[] = [];
    setTransport(async (cmd) => {
      calls.push(cmd);
      return null;
    }, 'browser');
    expect(await checkForUpdates()).toEqual({ status: 'error', message: 'Updates only available in desktop app' });
    await expect(relaunchApplication()).rejects.toThrow('Relaunch only available in desktop app');
    const { container } = render(<SoftwareUpdatesBox />);
    expect(container.innerHTML).toBe('');
    expect(calls).toEqual([]);
  });
});
