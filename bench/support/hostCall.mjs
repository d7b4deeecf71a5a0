// Commands to a host in browser mode from a benchmark, sent as a page sends
// them (POST /ipc with the run's token).

/** Returns `call(cmd, args)`, which resolves with the command's result or throws its error. */
export function hostCaller({ origin, token }, label = 'main') {
  return async (cmd, args) => {
    const response = await fetch(`${origin}/ipc`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Vantrel-Token': token },
      body: JSON.stringify({ cmd, args, label }),
    });
    const body = await response.json();
    if ('error' in body) throw new Error(`${cmd}: ${body.error}`);
    return body.ok;
  };
}
