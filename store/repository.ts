// Every read and write of records, one module per record kind. No cache; a
// write of several statements goes as one batch, all or nothing. Leaf
// records come without their bodies; getItem reads one with its body.
export { loadConfig, saveConfig } from './config';
export { getAllClients, getClientsWithLeafsOf, readAllClients, type FullRead, type ShownFirst } from './fullRead';
export { getAllClientsByWalk, createClient, updateClientName, deleteClient } from './branches';
export {
  getItemsForClient,
  getItem,
  createItem,
  updateItem,
  updateItemWithNotes,
  rewriteItemNotes,
  deleteItem,
  reassignItemType,
  getNoteBodies,
} from './leafs';
export { getNoteTexts, readNoteTexts, type NoteText } from './noteTexts';
export { getComments, getCommentThreads, addComment, updateComment, deleteComment } from './comments';
export { getAllTags, createTag, updateTagName, deleteTag, getItemTags, addTagToItem } from './tags';
export { getTemplates, createTemplate, updateTemplate, deleteTemplate } from './templates';
export { clearAllData } from './wholeDatabase';
