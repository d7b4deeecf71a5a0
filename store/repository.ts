// Every read and write of records, one module per record kind. No cache and
// no transactions: each operation is its statements issued one by one.
export { loadConfig, saveConfig } from './config';
export { getAllClients } from './fullRead';
export { getAllClientsByWalk, createClient, updateClientName, deleteClient } from './branches';
export { getItemsForClient, getItem, createItem, updateItem, deleteItem, reassignItemType } from './leafs';
export { getComments, addComment, updateComment, deleteComment } from './comments';
export { getAllTags, createTag, updateTagName, deleteTag, getItemTags, addTagToItem } from './tags';
export { getTemplates, createTemplate, updateTemplate, deleteTemplate } from './templates';
export { clearAllData } from './wholeDatabase';
