// The embedded objects: their insert dialogs and in-place editing.
import { CodeHighlightPlugin } from '../objects/CodeHighlightPlugin';
import { InsertObjectPlugin } from '../objects/InsertObjectPlugin';
import { TableActionMenuPlugin } from '../objects/table/TableActionMenuPlugin';
import { TableCellResizerPlugin } from '../objects/table/TableCellResizerPlugin';
import { TableHoverActionsPlugin } from '../objects/table/TableHoverActionsPlugin';
import { PicturePlugin } from '../objects/image/PicturePlugin';
import { AutoEmbedPlugin } from '../objects/embed/AutoEmbedPlugin';
import { SectionKeysPlugin } from '../objects/sections/SectionKeysPlugin';
import { WhiteboardPlugin } from '../objects/whiteboard/WhiteboardPlugin';
import { CodeActionMenuPlugin } from '../objects/code/CodeActionMenuPlugin';

export function EmbeddedObjectPlugins() {
  return (
    <>
      <CodeHighlightPlugin />
      <InsertObjectPlugin />
      <TableActionMenuPlugin />
      <TableCellResizerPlugin />
      <TableHoverActionsPlugin />
      <PicturePlugin />
      <AutoEmbedPlugin />
      <SectionKeysPlugin />
      <WhiteboardPlugin />
      <CodeActionMenuPlugin />
    </>
  );
}
