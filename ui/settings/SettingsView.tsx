// The Settings view: its sections arrive separately.
export function SettingsView() {
  return (
    <div className="p-6">
      <h1 className="text-2xl font-semibold text-gray-900 dark:text-gray-100">Settings</h1>
    </div>
  );
}
