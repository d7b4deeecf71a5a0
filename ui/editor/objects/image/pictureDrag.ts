// The drag data type that carries a picture's node key while it is moved.
export const PICTURE_DRAG_TYPE = 'application/x-vantrel-picture';
