#!/usr/bin/env bash
# Runs one command inside a private Xvfb + openbox session.
# usage: run_with_display.sh <command> [args...]
set -u
. "$(dirname "$0")/xvfb_session.sh"
# Web views keep caches and storage under these: never the real user's.
export HOME="$xvfb_session_dir/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_STATE_HOME="$HOME/.local/state" XDG_RUNTIME_DIR="$xvfb_session_dir"
export GSETTINGS_BACKEND=memory
mkdir -p "$HOME"
"$@"
status=$?
stop_xvfb_session
exit $status
