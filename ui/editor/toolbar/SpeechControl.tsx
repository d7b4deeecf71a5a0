// Speech input, offered only where the web view has speech recognition:
// transcripts are shown briefly, final ones typed at the caret ("undo" and
// "redo" run those commands, a spoken line break starts a paragraph).
import { useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { $getSelection, $isRangeSelection, REDO_COMMAND, UNDO_COMMAND, type LexicalEditor } from 'lexical';
import { Mic } from 'lucide-react';
import { ToolbarButton } from './ToolbarButton';

interface Recognition {
  continuous: boolean;
  interimResults: boolean;
  onresult: ((e: { resultIndex: number; results: ArrayLike<ArrayLike<{ transcript: string }> & { isFinal: boolean }> }) => void) | null;
  onend: (() => void) | null;
  start(): void;
  stop(): void;
}

type RecognitionClass = new () => Recognition;

const recognitionClass = (): RecognitionClass | undefined => {
  const w = window as unknown as { SpeechRecognition?: RecognitionClass; webkitSpeechRecognition?: RecognitionClass };
  return w.SpeechRecognition ?? w.webkitSpeechRecognition;
};

function insertTranscript(editor: LexicalEditor, transcript: string) {
  const words = transcript.trim().toLowerCase();
  if (words === 'undo') return void editor.dispatchCommand(UNDO_COMMAND, undefined);
  if (words === 'redo') return void editor.dispatchCommand(REDO_COMMAND, undefined);
  editor.update(() => {
    const selection = $getSelection();
    if (!$isRangeSelection(selection)) return;
    if (transcript === '\n') selection.insertParagraph();
    else selection.insertText(transcript);
  });
}

export function SpeechControl({ disabled }: { disabled: boolean }) {
  const [editor] = useLexicalComposerContext();
  const Recognition = recognitionClass();
  const [listening, setListening] = useState(false);
  const [shown, setShown] = useState<string | null>(null);
  const recognition = useRef<Recognition | null>(null);

  useEffect(() => {
    if (!listening || !Recognition) return;
    const r = new Recognition();
    r.continuous = true;
    r.interimResults = true;
    let hide: ReturnType<typeof setTimeout> | undefined;
    r.onresult = (e) => {
      for (let i = e.resultIndex; i < e.results.length; i++) {
        const result = e.results[i];
        const transcript = result[0].transcript;
        setShown(transcript);
        clearTimeout(hide);
        hide = setTimeout(() => setShown(null), 1000);
        if (result.isFinal) insertTranscript(editor, transcript);
      }
    };
    r.onend = () => setListening(false);
    r.start();
    recognition.current = r;
    return () => {
      clearTimeout(hide);
      r.onend = null;
      r.stop();
      recognition.current = null;
    };
  }, [listening, Recognition, editor]);

  if (!Recognition) return null;
  return (
    <>
      <ToolbarButton label="Speech To Text" pressed={listening} disabled={disabled} onClick={() => setListening((l) => !l)}>
        <Mic size={16} />
      </ToolbarButton>
      {shown !== null &&
        createPortal(
          <div className="pointer-events-none fixed left-1/2 top-1/2 z-[70] -translate-x-1/2 -translate-y-1/2 rounded-lg bg-black/75 px-4 py-2 text-white">
            {shown}
          </div>,
          document.body,
        )}
    </>
  );
}
