# Shared set-up of the tmux tests of KOVA, sourced by each test script with
# the KOVA executable and an optional tmux program as its arguments: a
# private tmux server in a temporary folder, cleaned up at exit, and helpers
# to read the pane and press keys. A missing tmux skips the test (77).

kova=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
tmux_program=${2:-tmux}
if ! command -v "$tmux_program" >/dev/null 2>&1; then
  echo "tmux not found: skipped"
  exit 77
fi

work=$(mktemp -d)
socket="$work/tmux.sock"
session=kova
run_tmux() { "$tmux_program" -S "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  run_tmux kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# A script may set $step to say where a failure happened.
step=""
fail() {
  echo "FAIL${step:+ ($step)}: $1"
  echo "--- pane ---"
  run_tmux capture-pane -p -t "$session" 2>/dev/null
  exit 1
}

pane_shows() { run_tmux capture-pane -p -t "$session" 2>/dev/null | grep -qF -- "$1"; }

# Waits (at most about ten seconds) until the pane shows the text.
wait_for() {
  tries=0
  while ! pane_shows "$1"; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && fail "the pane never showed: $1"
    sleep 0.1
  done
}

# Waits until the pane no longer shows the text.
wait_for_gone() {
  tries=0
  while pane_shows "$1"; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && fail "the pane kept showing: $1"
    sleep 0.1
  done
}

keys() { run_tmux send-keys -t "$session" "$@"; }

# Waits (at most about ten seconds) until the file $1 is not empty; fails
# with the message $2.
wait_for_file() {
  tries=0
  while [ ! -s "$1" ]; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && fail "$2"
    sleep 0.1
  done
}
