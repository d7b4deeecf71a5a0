// The dialog's head: type list, title field, template chooser and "Unsaved".
import type { LeafType, Template } from '@store/records';
import { editorHeaderTint } from '@editor/window/headerTint';

const SELECT =
  'rounded-md border border-gray-300 bg-white/70 px-2 py-1.5 text-sm text-gray-900 dark:border-gray-600 dark:bg-gray-800/70 dark:text-gray-100';

export interface DialogHeadProps {
  leafTypes: LeafType[];
  typeId: string;
  title: string;
  templates: Template[];
  unsaved: boolean;
  onTypeChange: (id: string) => void;
  onTitleChange: (title: string) => void;
  onApplyTemplate: (template: Template) => void;
}

export function DialogHead(props: DialogHeadProps) {
  const { leafTypes, typeId, title, templates, unsaved } = props;
  const known = leafTypes.some((t) => t.id === typeId);
  return (
    <div
      className="flex items-center gap-3 border-b border-gray-200 px-4 py-3 dark:border-gray-700"
      style={{ background: editorHeaderTint(leafTypes, typeId) }}
    >
      <select aria-label="Type" className={SELECT} value={known ? typeId : ''} onChange={(e) => props.onTypeChange(e.target.value)}>
        {!known && <option value="" disabled hidden />}
        {leafTypes.map((t) => (
          <option key={t.id} value={t.id}>
            {t.name}
          </option>
        ))}
      </select>
      <input
        aria-label="Title"
        className="min-w-0 flex-1 bg-transparent text-xl font-semibold outline-none placeholder:text-gray-400"
        placeholder="Note title..."
        value={title}
        onChange={(e) => props.onTitleChange(e.target.value)}
      />
      {templates.length > 0 && (
        <select
          aria-label="Template"
          title="Apply a template"
          className={SELECT}
          value=""
          onChange={(e) => {
            const template = templates.find((t) => t.id === e.target.value);
            if (template) props.onApplyTemplate(template);
          }}
        >
          <option value="">Apply template...</option>
          {templates.map((t) => (
            <option key={t.id} value={t.id}>
              {t.name}
            </option>
          ))}
        </select>
      )}
      {unsaved && <span className="text-xs text-amber-600 dark:text-amber-400">Unsaved</span>}
    </div>
  );
}
