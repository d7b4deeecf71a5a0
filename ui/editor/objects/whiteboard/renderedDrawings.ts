// The SVG markup of drawings already rendered in this window, by scene text.
// Copying and HTML export are synchronous while the whiteboard module renders
// asynchronously, so the export takes the picture the view has drawn.

// Enough for every drawing of a long note; the oldest is forgotten first.
const LIMIT = 64;
const rendered = new Map<string, string>();

export function rememberRenderedDrawing(data: string, svgMarkup: string): void {
  rendered.delete(data);
  rendered.set(data, svgMarkup);
  if (rendered.size > LIMIT) rendered.delete(rendered.keys().next().value as string);
}

/** The drawing's SVG markup when its view has rendered it, else null. */
export function renderedDrawing(data: string): string | null {
  return rendered.get(data) ?? null;
}
