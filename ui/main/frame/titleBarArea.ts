// What other parts of the main window need to know of the title bar: its
// mark (presses on it belong to the window, not to an open dialog) and the
// height it takes from the top of the page, published as a CSS variable.
export const TITLE_BAR_ATTRIBUTE = 'data-window-title-bar';
export const TITLE_BAR_HEIGHT_VARIABLE = '--vantrel-title-bar-height';
export const TITLE_BAR_HEIGHT_PX = 32;
