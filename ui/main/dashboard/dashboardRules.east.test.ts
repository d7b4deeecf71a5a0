process.env.TZ = 'Asia/Tokyo';
import { dashboardCases } from './dashboardCases.fixture';

dashboardCases('Asia/Tokyo');
