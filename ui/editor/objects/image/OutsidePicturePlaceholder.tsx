// Stands in for a picture from another server until the user asks for it:
// names the server (the whole address is in the tooltip) and offers to load
// it, or says why it cannot be shown.
import { forwardRef } from 'react';
import { allowOutsidePicture, outsidePictureLoadable } from './outsidePicture';

export interface OutsidePicturePlaceholderProps {
  host: string;
  src: string;
  altText: string;
}

export const OutsidePicturePlaceholder = forwardRef<HTMLSpanElement, OutsidePicturePlaceholderProps>(
  function OutsidePicturePlaceholder({ host, src, altText }, ref) {
    const loadable = outsidePictureLoadable(src);
    return (
      <span ref={ref} className="ve-image-outside" role="group" aria-label={`Picture from ${host}`} title={src}>
        <svg className="ve-image-outside-icon" viewBox="0 0 24 24" aria-hidden="true">
          <rect x="3" y="5" width="18" height="14" rx="2" fill="none" stroke="currentColor" strokeWidth="1.5" />
          <circle cx="9" cy="10" r="1.6" fill="currentColor" />
          <path d="M4 18l5-5 4 4 3-3 4 4" fill="none" stroke="currentColor" strokeWidth="1.5" />
        </svg>
        <span className="ve-image-outside-text">
          {altText.trim() !== '' && <span className="ve-image-outside-alt">{altText}</span>}
          <span>
            Picture from <strong>{host}</strong>
          </span>
          {!loadable && <span>Only pictures from https:// addresses can be shown.</span>}
        </span>
        {loadable && (
          <button type="button" className="ve-image-outside-load" onClick={() => allowOutsidePicture(src)}>
            Load picture
          </button>
        )}
      </span>
    );
  },
);
