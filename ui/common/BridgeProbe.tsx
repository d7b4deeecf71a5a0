import { useEffect, useState } from 'react';
import { invoke, windowLabel } from './host';

// Placeholder page until the real views land: proves the bridge by asking the
// host for its version, and marks the document ready for the smoke tests.
export function BridgeProbe({ page }: { page: 'main' | 'editor' }) {
  const [version, setVersion] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    invoke<string>('get_app_version')
      .then((v) => {
        setVersion(v);
        document.documentElement.dataset.vantrelReady = 'true';
      })
      .catch((e) => setError(String(e)));
  }, []);

  return (
    <div className="p-6 font-sans text-gray-900 dark:text-gray-100">
      <h1 className="text-xl font-semibold">Vantrel</h1>
      <p data-testid="page">{page} · {windowLabel()}</p>
      {version && <p data-testid="version">Version {version}</p>}
      {error && <p data-testid="error" className="text-red-600">{error}</p>}
    </div>
  );
}
