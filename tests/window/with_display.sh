#!/bin/sh
# Runs a command where it can open a window: on the display there is, else under a virtual X
# server; with neither it exits 77, which CTest counts as skipped.
if [ -n "${DISPLAY:-}" ]; then exec "$@"; fi
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
fi
echo "no display and no xvfb-run: window tests skipped"
exit 77
