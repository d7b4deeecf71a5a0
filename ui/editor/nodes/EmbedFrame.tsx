// The frame of an embedded post, video or design document. Outside content
// runs sandboxed: scripts in its own origin, no navigation of the window, no
// pop-ups, so it can never reach the program. Until the frame has loaded it
// says "Loading..."; an id that is not well formed shows the address text.
import { useState } from 'react';

export function EmbedFrame({
  src,
  title,
  width,
  height,
  className,
  allowFullScreen = false,
}: {
  src: string | null;
  title: string;
  width: number;
  height: number;
  className: string;
  allowFullScreen?: boolean;
}) {
  const [loaded, setLoaded] = useState(false);
  if (!src) return <div className={`${className} ve-embed-invalid`}>{title}</div>;
  return (
    <span className="ve-embed-frame" style={{ display: 'inline-block', position: 'relative', width, height }}>
      {!loaded && <span className="ve-embed-loading">Loading...</span>}
      <iframe
        className={className}
        width={width}
        height={height}
        src={src}
        title={title}
        sandbox="allow-scripts allow-same-origin allow-presentation"
        referrerPolicy="strict-origin-when-cross-origin"
        allow={allowFullScreen ? 'fullscreen; encrypted-media; picture-in-picture' : undefined}
        allowFullScreen={allowFullScreen}
        onLoad={() => setLoaded(true)}
      />
    </span>
  );
}
