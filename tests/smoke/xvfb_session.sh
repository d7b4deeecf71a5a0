# Sourced by the display tests: starts a private Xvfb (on a display number
# the server picks itself) with openbox, so window states behave as on a
# desktop, and stops both on exit. Exits 77 (skipped) when a tool is missing.

for tool in Xvfb openbox xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

xvfb_session_dir=$(mktemp -d)
xvfb_pid=""
openbox_pid=""

stop_xvfb_session() {
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$xvfb_session_dir" 2>/dev/null || true
}

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$xvfb_session_dir/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$xvfb_session_dir/display" ] && break
  sleep 0.1
done
if [ ! -s "$xvfb_session_dir/display" ]; then
  echo "FAIL: Xvfb did not start"
  stop_xvfb_session
  exit 1
fi
export DISPLAY=":$(head -n1 "$xvfb_session_dir/display")"
openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
sleep 0.5
