// The date texts the main window shows, all in local time with English month names.
import { format } from 'date-fns';

/** "Mar 05, 2025" */
export const shortDate = (d: Date) => format(d, 'MMM dd, yyyy');
/** "Mar 5, 2025" */
export const shortDateNoPad = (d: Date) => format(d, 'MMM d, yyyy');
/** "March 5th, 2025" */
export const ordinalDate = (d: Date) => format(d, 'MMMM do, yyyy');
/** "March 05, 2025 at 3:07 PM" */
export const longDateTime = (d: Date) => format(d, "MMMM dd, yyyy 'at' h:mm a");
/** "Mar 05, 2025 at 3:07 PM" */
export const shortDateTime = (d: Date) => format(d, "MMM dd, yyyy 'at' h:mm a");
/** "March 2025" */
export const monthTitle = (d: Date) => format(d, 'MMMM yyyy');
