#!/usr/bin/env bash
# Runs the real Hourvane under a virtual X server against the stand-in web
# service: launch, a second launch that hands over to the first, sign in from
# the form with the keyboard, the signed-in window, a screenshot; then run the
# timer from the window (start, watch the clock, pause, stop) with a screenshot
# of each layout; quit.
#   hourvane_e2e.sh <hourvane> <fake-hourvane-service> <folder for screenshots>
set -euo pipefail

app=$1
service=$2
shots=$3

if [[ -z "${HOURVANE_E2E_DISPLAY:-}" ]]; then
    for tool in xvfb-run Xvfb xdotool import dbus-run-session; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed (scripts/install-deps installs it)" >&2
            exit 77
        fi
    done
    exec env HOURVANE_E2E_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

# A session bus of its own with nothing to start on it. Without one, libdbus
# would autolaunch a bus over X11 where the desktop's keyring daemon can be
# started, open its password prompt and take the keyboard from the test.
if [[ -z "${HOURVANE_E2E_BUS:-}" ]]; then
    exec env HOURVANE_E2E_BUS=1 dbus-run-session --config-file="$(dirname "$0")/private-session-bus.conf" -- "$0" "$@"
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
mkdir -p "$shots"
# Under AddressSanitizer: libxkbcommon-x11 hands strndup a keymap name that is
# not NUL-terminated, which strict string checks report although strndup stops
# at its length. The app's own code keeps every other check.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}strict_string_checks=0"

email="e2e@example.com"
password="e2e-secret"

"$service" --port 0 --email "$email" --password "$password" >"$work/service.out" 2>"$work/service.err" &
service_pid=$!
wait_for 10 test -s "$work/service.out" || fail "the fake service did not start: $(cat "$work/service.err")"
base_url=$(head -n 1 "$work/service.out")
printf '[General]\napiBaseURL=%s\n' "$base_url" >"$XDG_CONFIG_HOME/Hourvane/Hourvane.conf"

"$app" >"$work/app.log" 2>&1 &
app_pid=$!

# Keys go to whatever has the keyboard: make sure it is the main window, and
# when it is not, say which window took it.
focused_window_name() { xdotool getwindowfocus getwindowname 2>/dev/null || echo "no window"; }
window_has_focus() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$window" ]]; }
expect_focus() {
    wait_for 5 window_has_focus ||
        fail "before $1 the keyboard focus is on \"$(focused_window_name)\", not the main window"
}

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
expect_focus "signing in"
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

# The timer, from the window and the keyboard alone. The service's own view
# of the timer and the entries is read over a plain socket, signed in as the
# same user.
port=${base_url#http://127.0.0.1:}
port=${port%%/*}
service_token=""
service_request() { # method path [json body]; prints the reply's body
    local body=${3:-}
    exec 3<>"/dev/tcp/127.0.0.1/$port"
    printf '%s /api/v1/%s HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer %s\r\nContent-Type: application/json\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s' \
        "$1" "$2" "$service_token" "${#body}" "$body" >&3
    sed '1,/^\r$/d' <&3
    exec 3<&-
}
service_token=$(service_request POST session "{\"email_address\":\"$email\",\"password\":\"$password\"}" |
    sed -n 's/.*"token" *: *"\([^"]*\)".*/\1/p')
[[ -n "$service_token" ]] || fail "could not sign in to the service to watch the timer"
timer_is() { service_request GET timer | tr -d ' \n' | grep -q "\"running\":$1"; }
shot() { import -window "$window" "$shots/$1.png"; }

# The form has focus in its task field: type the task, Ctrl+Return starts.
task="E2E timer run"
expect_focus "typing the task"
xdotool type --delay 15 "$task"
xdotool key ctrl+Return
wait_for 20 timer_is true || fail "Ctrl+Return did not start the timer"
sleep 1.2
shot hourvane-timer-running
sleep 2.2
shot hourvane-timer-running-later
cmp -s "$shots/hourvane-timer-running.png" "$shots/hourvane-timer-running-later.png" &&
    fail "the clock did not advance"

# The running layout focuses Pause: Space pauses, and the clock stands still.
expect_focus "pausing"
xdotool key space
wait_for 20 timer_is false || fail "Space did not pause the timer"
sleep 2.5
shot hourvane-timer-paused
sleep 2.2
shot hourvane-timer-paused-later
cmp -s "$shots/hourvane-timer-paused.png" "$shots/hourvane-timer-paused-later.png" ||
    fail "the clock moved while paused"

# Stop sits before Resume: it saves the timer as an entry, and the form comes back.
expect_focus "stopping"
xdotool key shift+Tab space
wait_for 20 eval 'service_request GET time_entries | grep -q "\"description\" *: *\"$task\""' ||
    fail "Stop did not save the entry"
wait_for 20 eval 'service_request GET timer | tr -d " \n" | grep -q "\"elapsed_seconds\":0"' ||
    fail "the saved timer was not cleared"
sleep 2.5
shot hourvane-timer-saved

kill -TERM "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "signed in and ran the timer against $base_url; screenshots in $shots"
