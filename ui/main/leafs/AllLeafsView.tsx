// Placeholder until the All Leafs view is delivered.
import { PlaceholderView } from '../views/PlaceholderView';

export function AllLeafsView() {
  return <PlaceholderView title="All Leafs" />;
}
