#!/bin/sh
# Runs a test program under twm on the X display of xvfb-run:
#   underwm.sh TWM TWMRC TEST [ARGS...]
wm="$1"; rc="$2"; shift 2
LC_ALL=C "$wm" -f "$rc" >/dev/null 2>&1 &
wm_pid=$!
# the manager takes the screen before the first window maps
sleep 1
if ! kill -0 "$wm_pid" 2>/dev/null; then
  echo "underwm.sh: the window manager did not start" >&2
  exit 1
fi
"$@"
status=$?
kill "$wm_pid" 2>/dev/null
wait "$wm_pid" 2>/dev/null
exit $status
