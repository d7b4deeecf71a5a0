import { getDatabase, type Statement } from './connection';
import type { Template } from './records';
import { templateFromRow, type TemplateRow } from './rows';

export async function getTemplates(): Promise<Template[]> {
  const db = await getDatabase();
  const rows = await db.select<TemplateRow>('SELECT id, name, content FROM templates ORDER BY name ASC');
  return rows.map(templateFromRow);
}

export function templateInsertStatement(template: Template): Statement {
  return { query: 'INSERT INTO templates (id, name, content) VALUES (?, ?, ?)', values: [template.id, template.name, template.content] };
}

export async function createTemplate(template: Template): Promise<void> {
  const db = await getDatabase();
  const { query, values } = templateInsertStatement(template);
  await db.execute(query, values);
}

export async function updateTemplate(template: Template): Promise<void> {
  const db = await getDatabase();
  await db.execute('UPDATE templates SET name = ?, content = ? WHERE id = ?', [
    template.name,
    template.content,
    template.id,
  ]);
}

export async function deleteTemplate(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute('DELETE FROM templates WHERE id = ?', [id]);
}
