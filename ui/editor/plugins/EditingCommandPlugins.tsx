// The editing commands: keyboard shortcuts, slash menu, markdown shortcuts, floating bars, block handle and automatic transforms.
export function EditingCommandPlugins() {
  return null;
}
