// "Insert Image": first the source ("URL" or "File"), then its fields.
import { useState } from 'react';
import { Button } from '@common/ui/Button';
import { DialogActions, DialogField, DIALOG_INPUT_CLASS, ObjectDialog } from './ObjectDialog';
import { readAsDataAddress } from './readPicture';

type Source = null | 'url' | 'file';

export function InsertImageDialog({
  onInsert,
  onClose,
}: {
  onInsert: (src: string, altText: string) => void;
  onClose: () => void;
}) {
  const [source, setSource] = useState<Source>(null);
  const [src, setSrc] = useState('');
  const [altText, setAltText] = useState('');
  return (
    <ObjectDialog title="Insert Image" onClose={onClose}>
      {source === null && (
        <div className="flex flex-col gap-2">
          <Button onClick={() => setSource('url')}>URL</Button>
          <Button onClick={() => setSource('file')}>File</Button>
        </div>
      )}
      {source === 'url' && (
        <>
          <DialogField label="Image URL">
            <input
              className={DIALOG_INPUT_CLASS}
              placeholder="https://example.com/picture.jpg"
              value={src}
              onChange={(e) => setSrc(e.target.value)}
            />
          </DialogField>
          <DialogField label="Alt Text">
            <input
              className={DIALOG_INPUT_CLASS}
              placeholder="Random unsplash image"
              value={altText}
              onChange={(e) => setAltText(e.target.value)}
            />
          </DialogField>
        </>
      )}
      {source === 'file' && (
        <>
          <DialogField label="Image Upload">
            <input
              className={DIALOG_INPUT_CLASS}
              type="file"
              accept="image/*"
              onChange={(e) => {
                const file = e.target.files?.[0];
                if (!file) return setSrc('');
                readAsDataAddress(file).then(setSrc, () => setSrc(''));
              }}
            />
          </DialogField>
          <DialogField label="Alt Text">
            <input
              className={DIALOG_INPUT_CLASS}
              placeholder="Descriptive alternative text"
              value={altText}
              onChange={(e) => setAltText(e.target.value)}
            />
          </DialogField>
        </>
      )}
      {source !== null && (
        <DialogActions>
          <Button variant="primary" disabled={src.trim() === ''} onClick={() => onInsert(src.trim(), altText)}>
            Confirm
          </Button>
        </DialogActions>
      )}
    </ObjectDialog>
  );
}
