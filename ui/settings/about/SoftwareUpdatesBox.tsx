// The About tab's "Software Updates" box. Drawn by the update work; nothing yet.
export function SoftwareUpdatesBox() {
  return null;
}
