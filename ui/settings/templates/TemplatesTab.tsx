// Templates tab: the list of templates, and one template at a time open in
// the note editor (without a leaf around it: no leafs, types or tags).
import { useCallback, useRef, useState } from 'react';
import { FileText, Plus, Trash2 } from 'lucide-react';
import type { Template } from '@store/records';
import { makeId } from '@store/ids';
import { Button } from '@common/ui/Button';
import { NoteEditor } from '@editor/NoteEditor';
import { flushEditorReports } from '@editor/editor/pendingReports';
import { Panel, PanelHeading } from '../Panel';

export interface TemplatesTabProps {
  templates: Template[];
  onSaveTemplate: (template: Template) => Promise<void>;
  onDeleteTemplate: (id: string) => Promise<void>;
}

interface Editing {
  template: Template;
  /** Raised at every opening: a fresh editor starts with the content below. */
  generation: number;
  openedWith: string;
}

export function TemplatesTab({ templates, onSaveTemplate, onDeleteTemplate }: TemplatesTabProps) {
  const [editing, setEditing] = useState<Editing | null>(null);
  const [name, setName] = useState('');
  const [saving, setSaving] = useState(false);
  // Read at save time, after the editor has delivered what it still owed.
  const content = useRef('');
  const generation = useRef(0);

  const open = (template: Template) => {
    generation.current += 1;
    content.current = template.content;
    setName(template.name);
    setEditing({ template, generation: generation.current, openedWith: template.content });
  };

  const onChange = useCallback((text: string) => {
    content.current = text;
  }, []);

  const save = async () => {
    if (!editing) return;
    flushEditorReports();
    setSaving(true);
    try {
      await onSaveTemplate({ ...editing.template, name, content: content.current });
      setEditing(null);
    } catch (error) {
      // The edits stay open; the workspace and the database are unchanged.
      console.error('Failed to save template:', error);
    } finally {
      setSaving(false);
    }
  };

  const remove = async (id: string) => {
    try {
      await onDeleteTemplate(id);
      setEditing((e) => (e?.template.id === id ? null : e));
    } catch (error) {
      console.error('Failed to delete template:', error);
    }
  };

  return (
    <Panel testId="templates-panel">
      <PanelHeading
        title="Templates"
        line="Create reusable note templates. Apply them from the editor dropdown."
        action={
          !editing && (
            <Button
              variant="primary"
              className="shrink-0 px-2.5 py-1 text-xs"
              onClick={() => open({ id: makeId('tpl-'), name: 'New Template', content: '' })}
            >
              <Plus size={14} />
              New Template
            </Button>
          )
        }
      />
      {editing ? (
        <div data-testid="template-editor">
          <div className="mb-3 flex items-center gap-2">
            <input
              aria-label="Template name"
              placeholder="Template name"
              value={name}
              onChange={(e) => setName(e.target.value)}
              className="min-w-0 flex-1 rounded-md border border-gray-300 bg-white px-3 py-1.5 text-sm text-gray-900 outline-none focus:border-blue-500 dark:border-gray-600 dark:bg-gray-900 dark:text-gray-100"
            />
            <Button variant="primary" className="px-2.5 py-1 text-xs" disabled={!name.trim() || saving} onClick={() => void save()}>
              Save
            </Button>
            <Button className="px-2.5 py-1 text-xs" onClick={() => setEditing(null)}>
              Cancel
            </Button>
          </div>
          <div className="h-[400px] overflow-hidden rounded-lg border border-gray-300 dark:border-gray-600">
            <NoteEditor
              key={editing.generation}
              className="h-full"
              initialValue={editing.openedWith}
              onChange={onChange}
              autoFocus={false}
            />
          </div>
        </div>
      ) : templates.length === 0 ? (
        <p className="py-8 text-center text-sm text-gray-500 dark:text-gray-400">
          No templates yet. Click &quot;New Template&quot; to create one.
        </p>
      ) : (
        <ul className="divide-y divide-gray-100 dark:divide-gray-700">
          {templates.map((t) => (
            <li key={t.id} data-testid="template-row" className="flex items-center gap-3 py-2.5">
              <FileText size={16} className="shrink-0 text-gray-500" />
              <span className="min-w-0 flex-1 truncate whitespace-pre text-sm text-gray-900 dark:text-gray-100">{t.name}</span>
              <Button className="px-2.5 py-1 text-xs" onClick={() => open(t)}>
                Edit
              </Button>
              <button
                type="button"
                aria-label="Delete template"
                title="Delete template"
                onClick={() => void remove(t.id)}
                className="rounded-md p-1.5 text-gray-500 hover:bg-red-50 hover:text-red-600 dark:text-gray-400 dark:hover:bg-red-950/40"
              >
                <Trash2 size={16} />
              </button>
            </li>
          ))}
        </ul>
      )}
    </Panel>
  );
}
