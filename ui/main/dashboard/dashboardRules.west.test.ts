process.env.TZ = 'America/Los_Angeles';
import { dashboardCases } from './dashboardCases.fixture';

dashboardCases('America/Los_Angeles');
