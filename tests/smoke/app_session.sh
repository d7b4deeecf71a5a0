# Sourced by the display tests of the whole program, after xvfb_session.sh:
# a private home folder for one run of the app, starting and stopping it,
# waiting for its log lines and windows, closing windows the way a user
# does, and reading its database. Expects $exe (the executable).

work=$(mktemp -d)
app_pid=""
finish() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  stop_xvfb_session
  sleep 0.2; rm -rf "$work" 2>/dev/null || true
}
fail() {
  echo "FAIL: $*"
  echo "--- app output ---"; cat "$work/out.txt" 2>/dev/null
  echo "--- app errors ---"; grep -v "a11y" "$work/err.txt" 2>/dev/null | tail -20
  finish
  exit 1
}

# env execs the app, so $app_pid is the app's own (a test can set its
# limits). Its output goes through pipes: a lowered file size limit would
# otherwise cut off the log files it writes itself.
start_app() {  # start_app [VAR=value...]
  : >"$work/out.txt"
  rm -f "$work/out.pipe" "$work/err.pipe"
  mkfifo "$work/out.pipe" "$work/err.pipe"
  cat <"$work/out.pipe" >>"$work/out.txt" &
  cat <"$work/err.pipe" >>"$work/err.txt" &
  env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" XDG_STATE_HOME="$work/home/.local/state" XDG_RUNTIME_DIR="$work" \
    GTK_A11Y=none VANTREL_SMOKE=1 "$@" "$exe" >"$work/out.pipe" 2>"$work/err.pipe" &
  app_pid=$!
}
wait_for() {  # wait_for <seconds> <test command...>
  local limit=$(( $1 * 10 )); shift
  for _ in $(seq 1 "$limit"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
# For checks that take a while themselves (a screenshot and its reading):
# wait_for counts tries, which under load would stretch far past its limit.
wait_by_clock() {  # wait_by_clock <seconds> <test command...>
  local until=$(( SECONDS + $1 )); shift
  while [ "$SECONDS" -lt "$until" ]; do
    "$@" && return 0
    sleep 0.2
  done
  "$@"
}
output_has() { grep -qxF "$1" "$work/out.txt"; }
errors_have() { grep -qF "$1" "$work/err.txt"; }
is_running() { kill -0 "$app_pid" 2>/dev/null; }
ended() { ! is_running; }
stop_app() {  # waits for the process to end by itself, with exit code 0
  wait_for 15 ended || fail "the process did not end after its last window closed (windows left: $(xdotool search --onlyvisible --name '' getwindowname %@ 2>/dev/null | tr '\n' ' '))"
  wait "$app_pid"; local status=$?
  app_pid=""
  [ "$status" = 0 ] || fail "exit code $status"
}

is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Asked of the window itself: a search can come back empty while another
# window is being destroyed, which would look like this one had gone.
is_gone() { ! xdotool getwindowname "$1" >/dev/null 2>&1; }
window_count() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
activate() {
  for _ in 1 2 3; do
    xdotool windowactivate "$1" 2>/dev/null
    wait_for 3 is_active "$1" && return 0
  done
  return 1
}
# A search can come back empty while another window is being destroyed.
find_window() {  # find_window <title pattern>: prints the id
  local id=""
  for _ in $(seq 1 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}
# The window manager's own close key, so GTK gets a normal close request
# (keys sent to a window directly never reach openbox's bindings); only ever
# pressed on this window, never on whichever has the focus.
press_close() { activate "$1" && xdotool key --clearmodifiers alt+F4; }
# A busy machine can swallow a try, so it is repeated until the window is gone.
close_window() {
  [ -n "$1" ] || return 1
  for _ in 1 2 3; do
    press_close "$1"
    wait_for 10 is_gone "$1" && return 0
  done
  return 1
}

db() { sqlite3 -readonly "$work/home/Documents/Vantrels/vantrel.db" "$1" 2>/dev/null; }
has_leafs() { [ "$(db 'SELECT count(*) FROM items')" -gt 0 ] 2>/dev/null; }
