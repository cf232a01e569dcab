#!/usr/bin/env bash
# Runs the real Hourvane under a virtual X server against the stand-in web
# service: launch, a second launch that hands over to the first, sign in from
# the form with the keyboard, the signed-in window, a screenshot, quit.
#   hourvane_e2e.sh <hourvane> <fake-hourvane-service> <folder for screenshots>
set -euo pipefail

app=$1
service=$2
shots=$3

if [[ -z "${HOURVANE_E2E_DISPLAY:-}" ]]; then
    for tool in xvfb-run Xvfb xdotool import; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed (scripts/install-deps installs it)" >&2
            exit 77
        fi
    done
    exec env HOURVANE_E2E_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

work=$(mktemp -d)
app_pid=""
service_pid=""
cleanup() {
    [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n "$service_pid" ]] && kill "$service_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    [[ -f "$work/app.log" ]] && { echo "--- app output" >&2; cat "$work/app.log" >&2; }
    exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# A home of its own: no real settings, data, keyring or running instance.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/Hourvane" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
mkdir -p "$shots"

email="e2e@example.com"
password="e2e-secret"

"$service" --port 0 --email "$email" --password "$password" >"$work/service.out" 2>"$work/service.err" &
service_pid=$!
wait_for 10 test -s "$work/service.out" || fail "the fake service did not start: $(cat "$work/service.err")"
base_url=$(head -n 1 "$work/service.out")
printf '[General]\napiBaseURL=%s\n' "$base_url" >"$XDG_CONFIG_HOME/Hourvane/Hourvane.conf"

"$app" >"$work/app.log" 2>&1 &
app_pid=$!

main_window() { xdotool search --onlyvisible --name '^Hourvane$' 2>/dev/null | head -n 1 || true; }
has_main_window() { [[ -n "$(main_window)" ]]; }
wait_for 30 has_main_window || fail "the main window did not appear"
window=$(main_window)

geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[[ "${geometry%x*}" == 670 ]] || fail "the window is $geometry, not 670 wide"

# A second launch hands over to the running one and exits.
timeout 20 "$app" >"$work/second.log" 2>&1 || fail "a second launch did not hand over: $(cat "$work/second.log")"
kill -0 "$app_pid" 2>/dev/null || fail "the first instance ended"

xdotool windowfocus --sync "$window"
sleep 0.5
import -window "$window" "$shots/hourvane-signed-out.png"

# The form opens with the e-mail field focused: e-mail, password, then Tab
# past the code field and "Advanced" to "Sign In", and Space presses it.
xdotool type --delay 15 "$email"
xdotool key Tab
xdotool type --delay 15 "$password"
xdotool key Tab Tab Tab space

settings="$XDG_CONFIG_HOME/Hourvane/Hourvane.conf"
wait_for 30 grep -q "^apiEmail=$email\$" "$settings" || fail "the sign-in did not complete"
wait_for 30 grep -q '^apiWorkspaceID=' "$settings" || fail "the first refresh did not choose a workspace"
sleep 1
import -window "$window" "$shots/hourvane-signed-in.png"
[[ -s "$shots/hourvane-signed-in.png" ]] || fail "no screenshot was written"

# The token went to the secret store or stayed in memory, never into the file.
if grep -qi 'token' "$settings"; then
    fail "the settings file holds a token"
fi

kill -TERM "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "signed in against $base_url; screenshots in $shots"
