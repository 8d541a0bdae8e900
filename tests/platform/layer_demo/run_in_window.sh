#!/bin/sh
# Runs the demo in a real window on a virtual X display: it must show a
# frame and end when the window is closed (the script closes it at its end).
# Leak checks are off here and races inside the GL driver are not ours:
# the headless tests check our own code for both.
demo="$1"
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed: skipped"
    exit 77
fi
script="$(mktemp)"
log="$(mktemp)"
trap 'rm -f "$script" "$log"' EXIT
printf 'wait 5\nclick 400 450\nwait 5\n' >"$script"
env -u RQ5_HEADLESS RQ5_SCRIPT="$script" RQ5_WINDOWED=0 \
    ASAN_OPTIONS="detect_leaks=0:$ASAN_OPTIONS" \
    TSAN_OPTIONS="suppressions=$here/window_races.supp:$TSAN_OPTIONS" \
    xvfb-run -a -s "-screen 0 1024x768x24" "$demo" >"$log" 2>&1
status=$?
cat "$log"
if [ "$status" -ne 0 ]; then
    echo "the demo ended with status $status"
    exit 1
fi
grep -q "window: showing" "$log" || { echo "no frame reached the window"; exit 1; }
grep -q "clicks 1 at 400,450" "$log" || { echo "the click did not arrive"; exit 1; }
echo "window test passed"
