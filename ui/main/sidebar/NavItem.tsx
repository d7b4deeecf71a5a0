import type { ReactNode } from 'react';

export interface NavItemProps {
  navId: string;
  icon: ReactNode;
  label: string;
  active: boolean;
  onClick: () => void;
}

/** Dashboard, All Leafs and Settings; the highlight box is drawn separately behind them. */
export function NavItem({ navId, icon, label, active, onClick }: NavItemProps) {
  return (
    <button
      type="button"
      data-nav-id={navId}
      onClick={onClick}
      className={`relative z-10 mx-3 flex items-center gap-2.5 rounded-md px-3 py-2 text-left text-sm transition-colors ${
        active
          ? 'font-semibold text-blue-600 dark:text-blue-400'
          : 'text-gray-700 hover:bg-gray-200/60 dark:text-gray-300 dark:hover:bg-gray-800/60'
      }`}
    >
      {icon}
      <span>{label}</span>
    </button>
  );
}
