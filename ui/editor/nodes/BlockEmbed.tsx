import type { ReactNode } from 'react';
import type { ElementFormatType } from 'lexical';

// Frame shared by the block embeds so that their alignment follows `format`.
export function BlockEmbed({ format, children }: { format: ElementFormatType; children: ReactNode }) {
  const align = format === 'center' ? 'center' : format === 'right' || format === 'end' ? 'right' : 'left';
  return (
    <div className="ve-embed" style={{ textAlign: align }}>
      {children}
    </div>
  );
}
