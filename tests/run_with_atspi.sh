#!/bin/sh
# Runs a command as assistive tools meet the editor: on a virtual X display
# of its own, with a private session bus and its accessibility bus. Starts
# the bus launcher, runs the command with Qt's accessibility bridge on, ends
# the launcher by its process id and returns the command's status.
#
#   run_with_atspi.sh command [arguments...]
#
# Needs xvfb-run, dbus-run-session, at-spi2-core and xprop (x11-utils).
if [ "$1" != "--inside" ]; then
  # A display number of its own: the accessibility bus's socket is named
  # after the display, and a bus of an earlier run may still be going away.
  server=$((100 + $$ % 800))
  exec dbus-run-session -- xvfb-run -a -n "$server" -s "-screen 0 1920x1080x24 -noreset" "$0" --inside "$@"
fi
shift

# Everything here, the buses included, runs on the X display.
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || launcher=/usr/lib/at-spi2-core/at-spi-bus-launcher
"$launcher" --launch-immediately &
launcher_pid=$!
# Waits (up to 10 s) until the command given after `message` succeeds; else
# ends the launcher and fails with `message`.
wait_until() {
  message=$1
  shift
  tries=0
  until "$@" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -ge 100 ]; then
      echo "$message" >&2
      kill "$launcher_pid" 2>/dev/null
      exit 1
    fi
    sleep 0.1
  done
}
bus_has_owner() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q "boolean true"
}
bus_has_address() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | grep -q "unix:"
}
# Qt looks for the bus once, at start: it must be there first. Asked without
# starting it (a bus started on demand would be a second one, which the
# editor and its readers might not share).
wait_until "the accessibility bus did not start" bus_has_owner
# The bus itself is up once the launcher gives its address.
wait_until "the accessibility bus gave no address" bus_has_address
# As an X session's launcher does, the bus's address is also put on the
# root window: Qt then connects to the bus while it starts, before its
# bridge first speaks (asked on the session bus only, the bridge may speak
# before the connection is up, and never joins).
address=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress | sed -n 's/^ *string "\(.*\)"$/\1/p')
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$address"
# As when a screen reader runs: the session says so.
for property in IsEnabled ScreenReaderEnabled; do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status "string:$property" \
    variant:boolean:true >/dev/null
done
"$@"
status=$?
kill "$launcher_pid" 2>/dev/null
wait "$launcher_pid" 2>/dev/null
exit $status
