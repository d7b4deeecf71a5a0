import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { setTransport } from '@bridge/host';
import { TitleBar } from './TitleBar';

describe('title bar', () => {
  afterEach(cleanup);

  it('reads the maximized state again after each resize and sends the window services', async () => {
    const calls: string[] = [];
    let maximized = false;
    setTransport(async (cmd) => {
      calls.push(cmd);
      return cmd === 'window.isMaximized' ? maximized : null;
    }, 'native');

    render(<TitleBar />);
    await screen.findByRole('button', { name: 'Maximize' });

    maximized = true;
    await act(async () => {
      window.dispatchEvent(new Event('resize'));
    });
    fireEvent.click(await screen.findByRole('button', { name: 'Restore' }));
    fireEvent.click(screen.getByRole('button', { name: 'Minimize' }));
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    fireEvent.mouseDown(screen.getByTestId('title-bar'), { button: 0 });
    // A press on a button is not a drag.
    fireEvent.mouseDown(screen.getByRole('button', { name: 'Close' }), { button: 0 });
    await act(async () => {});

    expect(calls.filter((c) => c !== 'window.isMaximized')).toEqual([
      'window.unmaximize',
      'window.minimize',
      'window.close',
      'window.startDragging',
    ]);
  });
});
