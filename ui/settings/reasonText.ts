// How a failure reads in a Settings status line. Errors raised by this user
// interface (validation, parsing) carry a message of their own; the host and
// the database report plain texts, shown as a JSON string literal so the
// reason stands apart from the sentence around it.
export function reasonText(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === 'string') return JSON.stringify(error);
  try {
    return JSON.stringify(error) ?? String(error);
  } catch {
    return String(error);
  }
}
