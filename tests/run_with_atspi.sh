#!/bin/sh
# Runs a command with the accessibility bus of the session bus it is given
# (run under dbus-run-session and xvfb-run): starts the bus launcher, runs
# the command with Qt's accessibility bridge on, ends the launcher by its
# process id and returns the command's status.
#
#   run_with_atspi.sh command [arguments...]
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || launcher=/usr/lib/at-spi2-core/at-spi-bus-launcher
"$launcher" --launch-immediately &
launcher_pid=$!
# Qt looks for the bus once, at start: it must be there first.
tries=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ "$tries" -ge 100 ]; then
    echo "the accessibility bus did not start" >&2
    kill "$launcher_pid" 2>/dev/null
    exit 1
  fi
  sleep 0.1
done
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
status=$?
kill "$launcher_pid" 2>/dev/null
wait "$launcher_pid" 2>/dev/null
exit $status
