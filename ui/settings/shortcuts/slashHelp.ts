// The help list of the editor's slash commands as the Shortcuts tab shows it.
// Fixed text describing the commands, not generated from the menu.
export const SLASH_HELP: readonly { command: string; label: string; description: string }[] = [
  { command: '/ref', label: 'Reference Note', description: 'Embed a live reference to another note. Pick a single property chip or a full note card.' },
  { command: '/new', label: 'New Note', description: 'Create a new note without leaving the editor, then insert a card reference to it.' },
  { command: '/heading 1, 2, or 3', label: 'Heading', description: 'Insert a heading (H1, H2, or H3).' },
  { command: '/bulleted list', label: 'Bulleted List', description: 'Unordered bullet list.' },
  { command: '/numbered list', label: 'Numbered List', description: 'Ordered numbered list.' },
  { command: '/check list', label: 'Check List', description: 'Checkbox list. Checked items keep their normal text style.' },
  { command: '/task list', label: 'Task List', description: 'Checkbox list. Checked items get strikethrough text.' },
  { command: '/quote', label: 'Quote', description: 'Block quote.' },
  { command: '/code', label: 'Code', description: 'Code block with syntax highlighting.' },
  { command: '/table', label: 'Table', description: 'Insert a table. Choose the number of rows and columns.' },
  { command: '/collapsible', label: 'Collapsible', description: 'A section that can be expanded or collapsed.' },
  { command: '/columns layout', label: 'Columns Layout', description: 'Multi-column text layout.' },
  { command: '/image', label: 'Image', description: 'Insert an image from a file or URL.' },
  { command: '/divider', label: 'Divider', description: 'Horizontal rule.' },
  { command: '/equation', label: 'Equation', description: 'Insert a LaTeX math equation.' },
  { command: '/date', label: 'Date Stamp', description: 'Insert a date. Options: today, tomorrow, yesterday, or custom.' },
  { command: '/whiteboard', label: 'Whiteboard', description: 'Embed a hand-drawn diagram.' },
];

export const APP_SHORTCUTS: readonly { keys: readonly string[]; description: string }[] = [
  { keys: ['Ctrl', 'Space'], description: 'Open Quick Create. Pick a branch and type a name to create a new note.' },
  { keys: ['Ctrl', 'S'], description: 'Focus the search bar to filter notes in the current branch.' },
  {
    keys: ['Ctrl', '1-9'],
    description: 'Create a new note using Leaf Type #1 through #9 (ordered by Leaf Types settings) in the selected branch.',
  },
];
