import { createRoot } from 'react-dom/client';
import '@common/styles.css';
import { BridgeProbe } from '@common/BridgeProbe';

createRoot(document.getElementById('root')!).render(<BridgeProbe page="main" />);
