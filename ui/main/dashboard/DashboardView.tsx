// Placeholder until the dashboard is delivered.
import { PlaceholderView } from '../views/PlaceholderView';

export function DashboardView() {
  return <PlaceholderView title="Dashboard" />;
}
