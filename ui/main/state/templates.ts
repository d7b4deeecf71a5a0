// Templates for the note editor dialog and Settings. Failures are left to the
// caller, which reports them in its own status line.
import type { Template } from '@store/records';
import { createTemplate, deleteTemplate, updateTemplate } from '@store/repository';
import { getWorkspace, setWorkspace } from './workspace';

export async function onSaveTemplate(template: Template): Promise<void> {
  if (getWorkspace().templates.some((t) => t.id === template.id)) {
    await updateTemplate(template);
    setWorkspace((s) => ({ templates: s.templates.map((t) => (t.id === template.id ? template : t)) }));
  } else {
    await createTemplate(template);
    setWorkspace((s) => ({ templates: [...s.templates, template] }));
  }
}

export async function onDeleteTemplate(id: string): Promise<void> {
  await deleteTemplate(id);
  setWorkspace((s) => ({ templates: s.templates.filter((t) => t.id !== id) }));
}
