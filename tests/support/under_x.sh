#!/usr/bin/env bash
# under_x.sh WIDTHxHEIGHT program [arguments...]
# Runs a test program under a real X server with a window manager, as a clerk's desktop
# shows it: Xvfb at the screen size given, openbox on it, and the program on Qt's xcb
# platform with the fonts the set-up installs. Xvfb takes a display no other server holds
# (-displayfd), so tests run side by side never share one. Exits 77 (a skipped test to
# CTest) when Xvfb or openbox is missing.
set -euo pipefail
size=$1
shift
for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
dir=$(mktemp -d)
xpid=""
wmpid=""
finish() {
  if [ -n "$wmpid" ]; then kill "$wmpid" 2>/dev/null || true; fi
  if [ -n "$xpid" ]; then kill "$xpid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap finish EXIT
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xpid=$!
# waits up to ten seconds until a test ([ ... ]) holds
wait_for() {
  for _ in $(seq 200); do
    if [ "$@" ]; then return 0; fi
    sleep 0.05
  done
  return 1
}
if ! wait_for -s "$dir/display"; then
  echo "Xvfb did not start:"
  cat "$dir/xvfb.log"
  exit 1
fi
export DISPLAY=":$(head -n1 "$dir/display")"
# the window manager tells it is up by running its start-up command
openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml --startup "touch $dir/wm" >"$dir/wm.log" 2>&1 &
wmpid=$!
if ! wait_for -e "$dir/wm"; then
  echo "openbox did not start:"
  cat "$dir/wm.log"
  exit 1
fi
echo "Xvfb on $DISPLAY at $size with openbox"
export QT_QPA_PLATFORM=xcb
set +e
"$@"
rc=$?
exit $rc
