// The host in browser mode seen from headless Chromium: the page reaches the
// command table through the token it was opened with, and nothing reaches it
// without that token.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { hostBinary, startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';

let host: RunningHost;
let browser: Browser;

beforeAll(async () => {
  host = await startHost();
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

describe('browser mode bridge', () => {
  it('serves the page with its policy and answers its calls', async () => {
    const page = await browser.newPage();
    const response = await page.goto(host.url);
    expect(response?.status()).toBe(200);
    expect(response?.headers()['content-security-policy']).toContain("script-src 'self'");
    await page.waitForSelector('html[data-vantrel-ready="true"]');

    // The same call the page's transport makes, from inside the page.
    const answer = await page.evaluate(async () => {
      const token = new URL(location.href).searchParams.get('token') ?? sessionStorage.getItem('vantrel.token');
      const res = await fetch('/ipc', {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'X-Vantrel-Token': token ?? '' },
        body: JSON.stringify({ cmd: 'get_app_version', args: {}, label: 'main' }),
      });
      return res.json();
    });
    expect(answer).toEqual({ ok: '1.3.1' });

    // The editor page is served from its own folder.
    const editor = await browser.newPage();
    const editorResponse = await editor.goto(`${host.origin}/editor?id=item-1&token=${host.token}`);
    expect(editorResponse?.status()).toBe(200);
    expect(await editorResponse?.text()).not.toEqual(await response?.text());
    await editor.close();
    await page.close();
  });

  it('refuses calls without the token', async () => {
    const call = (headers: Record<string, string>) =>
      fetch(`${host.origin}/ipc`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', ...headers },
        body: JSON.stringify({ cmd: 'get_app_version', args: {}, label: 'main' }),
      });
    expect((await call({})).status).toBe(403);
    expect((await call({ 'X-Vantrel-Token': 'f'.repeat(64) })).status).toBe(403);
    const good = await call({ 'X-Vantrel-Token': host.token });
    expect(await good.json()).toEqual({ ok: '1.3.1' });
  });

  it('reports command errors as their text', async () => {
    await expect(host.transport()('read_file', { path: `${host.home}/missing.vtx` })).rejects.toBe('File does not exist');
    await expect(host.transport('other')('sql.load', { db: `sqlite:${host.home}/x.db` })).rejects.toMatch(/sql\.load/);
  });
});

describe('browser mode process', () => {
  it('prints exactly its address line, serves the given port and ends cleanly on SIGTERM', async () => {
    const home = mkdtempSync(path.join(tmpdir(), 'vantrel-home-'));
    const port = 20000 + Math.floor(Math.random() * 20000);
    const child = spawn(hostBinary(), ['--browser', '--no-open', '--port', String(port)], {
      env: { PATH: process.env.PATH ?? '/usr/bin:/bin', HOME: home, XDG_CONFIG_HOME: path.join(home, '.config') },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let out = '';
    child.stdout!.on('data', (d) => (out += d.toString()));
    const exited = new Promise<number | null>((resolve) => child.once('exit', (code) => resolve(code)));
    const deadline = Date.now() + 20_000;
    while (!out.includes('\n') && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));

    expect(out).toMatch(new RegExp(`^Vantrel is running at http://127\\.0\\.0\\.1:${port}/\\?token=[0-9a-f]{64}\\n$`));
    const token = /token=([0-9a-f]+)/.exec(out)![1];
    const res = await fetch(`http://127.0.0.1:${port}/ipc`, {
      method: 'POST',
      headers: { 'X-Vantrel-Token': token },
      body: JSON.stringify({ cmd: 'get_app_version', args: {}, label: 'main' }),
    });
    expect(await res.json()).toEqual({ ok: '1.3.1' });

    child.kill('SIGTERM');
    expect(await exited).toBe(0);
    rmSync(home, { recursive: true, force: true });
  });
});
