export function LoadingScreen() {
  return (
    <div className="flex h-full flex-col items-center justify-center gap-3 bg-white text-gray-600 dark:bg-gray-900 dark:text-gray-300">
      <div className="h-8 w-8 animate-spin rounded-full border-4 border-gray-200 border-t-blue-500 dark:border-gray-700 dark:border-t-blue-400" />
      <p className="text-sm">Loading your notes...</p>
    </div>
  );
}
