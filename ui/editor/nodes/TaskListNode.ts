import {
  $applyNodeReplacement,
  type DOMExportOutput,
  type EditorConfig,
  type LexicalEditor,
  type LexicalNode,
  type LexicalUpdateJSON,
} from 'lexical';
import { ListNode, type SerializedListNode } from '@lexical/list';

export const TASK_LIST_ATTRIBUTE = 'data-vantrel-task-list';

const startOf = (element: HTMLElement) => {
  const start = parseInt(element.getAttribute('start') ?? '', 10);
  return Number.isFinite(start) ? start : 1;
};

// A check list whose ticked items are struck through (the plain check list
// leaves them as they are). It is always a "check" list: whatever list type a
// stored node names, only its start, alignment, indent and direction count.
export class TaskListNode extends ListNode {
  $config() {
    return this.config('task-list', {
      extends: ListNode,
      importDOM: {
        ul: (element: HTMLElement) =>
          element.hasAttribute(TASK_LIST_ATTRIBUTE)
            ? { conversion: () => ({ node: $createTaskListNode(startOf(element)) }), priority: 1 }
            : null,
      },
    });
  }

  constructor(start: number = 1, key?: string) {
    super('check', start, key);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedListNode>): this {
    return super.updateFromJSON({ ...json, listType: 'check', start: json.start ?? 1 });
  }

  setListType(): this {
    // A task list cannot turn into another kind of list in place.
    return super.setListType('check');
  }

  exportDOM(editor: LexicalEditor): DOMExportOutput {
    const output = super.exportDOM(editor);
    if (output.element instanceof HTMLElement) output.element.setAttribute(TASK_LIST_ATTRIBUTE, 'true');
    return output;
  }

  createDOM(config: EditorConfig, editor?: LexicalEditor): HTMLElement {
    const dom = super.createDOM(config, editor);
    dom.classList.add('ve-task-list');
    return dom;
  }

  updateDOM(prevNode: this, dom: HTMLElement, config: EditorConfig): boolean {
    const replace = super.updateDOM(prevNode, dom, config);
    dom.classList.add('ve-task-list');
    return replace;
  }
}

export function $createTaskListNode(start = 1): TaskListNode {
  return $applyNodeReplacement(new TaskListNode(start));
}

export function $isTaskListNode(node: LexicalNode | null | undefined): node is TaskListNode {
  return node instanceof TaskListNode;
}
