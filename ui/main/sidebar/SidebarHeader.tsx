import { Leaf } from 'lucide-react';

export function SidebarHeader() {
  return (
    <div className="flex items-center gap-2 px-4 pb-3 pt-4">
      <div className="flex h-7 w-7 items-center justify-center rounded-lg bg-gradient-to-br from-blue-500 to-purple-600 text-white shadow-sm">
        <Leaf size={16} />
      </div>
      <span className="text-base font-semibold tracking-tight text-gray-900 dark:text-gray-100">Vantrel</span>
    </div>
  );
}
