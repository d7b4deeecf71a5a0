export function Spinner({ text }: { text: string }) {
  return (
    <div className="flex h-full flex-col items-center justify-center gap-3 text-gray-600 dark:text-gray-300">
      <div className="h-8 w-8 animate-spin rounded-full border-2 border-gray-300 border-t-blue-500" aria-hidden />
      <p>{text}</p>
    </div>
  );
}
