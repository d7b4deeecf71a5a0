#!/usr/bin/env bash
# scripts/start.sh on a machine without a display, run a second time: it
# builds nothing, starts no browser (so no xdg-open complaints), says the
# address must be opened by hand, and says where the notes are stored.
# Usage: start_without_display_test.sh <source dir> <build dir>
set -euo pipefail
SRC="$1"
BUILD="$2"
BIN="$BUILD/src/vantrel"
WORK="$(mktemp -d)"
PID=""
cleanup() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null && wait "$PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
mkdir -p "$WORK/home/Documents"
before="$(stat -c %Y.%s "$BIN")"

env -u DISPLAY -u WAYLAND_DISPLAY HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" \
  XDG_DOCUMENTS_DIR="$WORK/home/Documents" VANTREL_BUILD_DIR="$BUILD" \
  "$SRC/scripts/start.sh" >"$WORK/out" 2>&1 &
PID=$!

url=""
for _ in $(seq 600); do
  url="$(grep -o 'http://127\.0\.0\.1:[0-9]*/?token=[0-9a-f]*' "$WORK/out" | head -1 || true)"
  [ -n "$url" ] && break
  kill -0 "$PID" 2>/dev/null || break
  sleep 0.2
done
fail() { echo "FAIL: $1"; echo "--- output:"; cat "$WORK/out"; exit 1; }
[ -n "$url" ] || fail "no address printed"
origin="${url%%/?token=*}"
token="${url##*token=}"

# What the page does first: find the database and open it.
call() {
  curl -sf -H "X-Vantrel-Token: $token" -H 'Content-Type: application/json' -d "$1" "$origin/ipc"
}
db="$(call '{"cmd":"get_database_path","args":{"storageLocation":null},"label":"main"}' |
      sed -E 's/^\{"ok":"(.*)"\}$/\1/')"
call "{\"cmd\":\"sql.load\",\"args\":{\"db\":\"sqlite:$db\"},\"label\":\"main\"}" >/dev/null
sleep 0.5

grep -q "xdg-open" "$WORK/out" && fail "tried to start a browser"
grep -q "by hand" "$WORK/out" || fail "does not say the address must be opened by hand"
grep -qF "Notes are stored in \"$db\"" "$WORK/out" || fail "does not say where the notes are stored"
grep -q -E "Linking|Building|vite v[0-9]" "$WORK/out" && fail "rebuilt although nothing changed"
[ "$(stat -c %Y.%s "$BIN")" = "$before" ] || fail "the executable was relinked"
echo "ok"
