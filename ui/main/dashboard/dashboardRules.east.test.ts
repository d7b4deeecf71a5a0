process.env.TZ = 'Asia/Tokyo';
import { dashboardCases } from './dashboardCases';

dashboardCases('Asia/Tokyo');
