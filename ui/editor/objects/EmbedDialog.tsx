// "Embed …": an address of the service; "Embed" is enabled once the service's
// rule has read an id from it, 200 ms after typing stops.
import { useEffect, useState } from 'react';
import { Button } from '@common/ui/Button';
import { DIALOG_INPUT_CLASS, DialogActions, ObjectDialog } from './ObjectDialog';
import { EMBED_SERVICES, type EmbedKind } from './embedServices';

export const RECOGNITION_PAUSE_MS = 200;

export function EmbedDialog({
  kind,
  onInsert,
  onClose,
}: {
  kind: EmbedKind;
  onInsert: (id: string) => void;
  onClose: () => void;
}) {
  const service = EMBED_SERVICES[kind];
  const [address, setAddress] = useState('');
  const [id, setId] = useState<string | null>(null);
  useEffect(() => {
    setId(null);
    const timer = setTimeout(() => setId(looksLikeAddress(address) ? service.idFrom(address) : null), RECOGNITION_PAUSE_MS);
    return () => clearTimeout(timer);
  }, [address, service]);
  return (
    <ObjectDialog title={`Embed ${service.name}`} onClose={onClose}>
      <input
        aria-label="Address"
        className={DIALOG_INPUT_CLASS}
        placeholder={service.example}
        value={address}
        onChange={(e) => setAddress(e.target.value)}
      />
      <DialogActions>
        <Button variant="primary" disabled={id === null} onClick={() => id && onInsert(id)}>
          Embed
        </Button>
      </DialogActions>
    </ObjectDialog>
  );
}

function looksLikeAddress(text: string): boolean {
  return /^\s*(https?:\/\/)?[\w-]+(\.[\w-]+)+(\/\S*)?\s*$/i.test(text);
}
