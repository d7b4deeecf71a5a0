// The floating parts of the editor: the link editor everywhere, the format
// bar and the block handle only in wide windows.
import { FloatingLinkEditor } from './FloatingLinkEditor';
import { FloatingTextFormatBar } from './FloatingTextFormatBar';
import { BlockHandle } from './BlockHandle';
import { useWideWindow } from './useWideWindow';

export function FloatingChrome() {
  const wide = useWideWindow();
  return (
    <>
      <FloatingLinkEditor />
      {wide && <FloatingTextFormatBar />}
      {wide && <BlockHandle />}
    </>
  );
}
