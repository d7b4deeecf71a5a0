/** Stands in for a view that has not been delivered yet. */
export function PlaceholderView({ title }: { title: string }) {
  return (
    <div className="p-6">
      <h1 className="text-2xl font-semibold text-gray-900 dark:text-gray-100">{title}</h1>
    </div>
  );
}
