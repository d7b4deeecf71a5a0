import { useEffect, useRef } from 'react';
import { loadKatex } from './katexLoader';

export function EquationView({ equation, inline }: { equation: string; inline: boolean }) {
  const ref = useRef<HTMLSpanElement>(null);
  useEffect(() => {
    let live = true;
    loadKatex().then(
      (katex) => {
        if (live && ref.current) {
          katex.render(equation, ref.current, { displayMode: !inline, throwOnError: false, errorColor: '#cc0000' });
        }
      },
      () => {
        // Without the typesetter the TeX text itself is the best we can show.
        if (live && ref.current) ref.current.textContent = equation;
      },
    );
    return () => {
      live = false;
    };
  }, [equation, inline]);
  return <span ref={ref} className={inline ? 've-equation-inline' : 've-equation-block'} />;
}
