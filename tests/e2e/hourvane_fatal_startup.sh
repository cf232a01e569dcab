#!/usr/bin/env bash
# Runs the real Hourvane where its data folder cannot be made, on platforms
# where nobody could see a message box: each run must end at once with status
# 1 and the fatal message on stderr, not wait on a box for an OK.
#   hourvane_fatal_startup.sh <hourvane>
set -euo pipefail

app=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A home of its own whose data folder is taken by a file.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
touch "$XDG_DATA_HOME/Hourvane"
# No display and no session bus to reach.
unset DISPLAY WAYLAND_DISPLAY
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"

failures=0
for platform in offscreen minimal; do
    status=0
    started=$SECONDS
    QT_QPA_PLATFORM=$platform timeout 30 "$app" >"$work/out" 2>"$work/err" || status=$?
    if [[ $status -eq 124 ]]; then
        echo "FAILED ($platform): still running after 30 s" >&2
        failures=$((failures + 1))
    elif [[ $status -ne 1 ]]; then
        echo "FAILED ($platform): exit status $status, not 1" >&2
        cat "$work/err" >&2
        failures=$((failures + 1))
    elif ! grep -q '^Unable to initialize Hourvane database: ' "$work/err"; then
        echo "FAILED ($platform): no fatal message on stderr" >&2
        cat "$work/err" >&2
        failures=$((failures + 1))
    else
        echo "$platform: exit status 1 after $((SECONDS - started)) s"
    fi
done
exit $((failures > 0))
