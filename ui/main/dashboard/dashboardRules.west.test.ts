process.env.TZ = 'America/Los_Angeles';
import { dashboardCases } from './dashboardCases';

dashboardCases('America/Los_Angeles');
