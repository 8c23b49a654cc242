#!/bin/sh
# KOVA in tmux on a terminal type without an alternate screen (the pane's
# own type with smcup and rmcup taken out): the key pressed on the logo
# screen shows at the cursor before the main menu comes, and the screen is
# left cleared in green on blue at the end.
# Usage: kova_no_alternate_screen_tmux_test.sh KOVA-EXECUTABLE [TMUX]
set -u

. "$(dirname "$0")/tmux_harness.sh"
step="terminal type"

for program in infocmp tic; do
  command -v "$program" >/dev/null 2>&1 || { echo "$program not found: skipped"; exit 77; }
done
term=screen
for folder in /lib/terminfo /usr/share/terminfo /etc/terminfo; do
  [ -e "$folder/t/tmux-256color" ] && term=tmux-256color
done
mkdir "$work/terminfo" "$work/run"
infocmp -x -1 "$term" | sed -e "1,/^[^#]/s/^[^#][^|,]*[|,]/kova-sin-alterna|/" |
  grep -v -e 'smcup=' -e 'rmcup=' > "$work/kova-sin-alterna.src"
tic -x -o "$work/terminfo" "$work/kova-sin-alterna.src" || fail "tic failed"
TERMINFO="$work/terminfo" infocmp -x kova-sin-alterna | grep -q -e smcup -e rmcup &&
  fail "the terminal type still has an alternate screen"

echo "set-option -g status off" > "$work/tmux.conf"
# KOVA starts once the pane's output is being recorded.
cat > "$work/start" <<START
#!/bin/sh
cd "$work/run" || exit 1
while [ ! -e "$work/go" ]; do sleep 0.1; done
TERMINFO="$work/terminfo" TERM=kova-sin-alterna LANG=C.UTF-8 LC_ALL=C.UTF-8 \
  timeout --foreground 100 "$kova"
echo "status=\$?" > "$work/status"
sleep 30
START
chmod +x "$work/start"
run_tmux new-session -d -s "$session" -x 80 -y 25 "$work/start" || fail "tmux did not start"
run_tmux pipe-pane -t "$session" "cat > '$work/output'" || fail "pipe-pane failed"
touch "$work/go"

step="logo key"
wait_for "Oprima una tecla para continuar"
[ "$(run_tmux display-message -p -t "$session" '#{alternate_on}')" = "0" ] ||
  fail "the terminal type has an alternate screen"
sleep 0.3
grep -qF '%' "$work/output" && fail "the logo screen itself writes a %"
keys %
wait_for "MENU PRINCIPAL"
# What KOVA wrote up to the echoed key, replayed in a pane of its own, must
# show the key at the start of the last row, in green (32) on blue (44).
grep -qF '%' "$work/output" || fail "the key was never shown"
echoed="$work/up-to-the-key"
head -c "$(grep -boF '%' "$work/output" | head -n 1 | cut -d: -f1)" "$work/output" > "$echoed"
printf '%%' >> "$echoed"
run_tmux new-session -d -s replay -x 80 -y 25 "cat '$echoed'; sleep 30" || fail "no replay"
tries=0
until run_tmux capture-pane -p -t replay | grep -qF "Oprima una tecla para continuar"; do
  tries=$((tries + 1))
  [ "$tries" -gt 100 ] && fail "the replay never showed the logo"
  sleep 0.1
done
last_row=$(run_tmux capture-pane -e -p -t replay -S 24 -E 24)
esc=$(printf '\033')
case "$last_row" in
  *"$esc[32m$esc[44m%"* | *"$esc[32;44m%"* | *"$esc[44m$esc[32m%"* | *"$esc[44;32m%"*) ;;
  *) fail "the key is not echoed at (24,0) in green on blue: $(echo "$last_row" | od -c | head -n 3)" ;;
esac
run_tmux capture-pane -p -t replay -S 24 -E 24 | grep -q '^%' || fail "the key is not at the start of the last row"

step="exit screen"
keys 5
wait_for_file "$work/status" "KOVA did not end"
[ "$(cat "$work/status")" = "status=0" ] || fail "KOVA ended with $(cat "$work/status")"
run_tmux capture-pane -p -t "$session" | grep -q '[^ ]' && fail "the screen was not cleared"
# Every cell is a blank in green on blue: the capture sets that colour at
# its start and changes it nowhere after.
esc=$(printf '\033')
screen=$(run_tmux capture-pane -e -N -p -t "$session")
case "$screen" in
  "$esc[32m$esc[44m"*) ;;
  *) fail "the screen is not left in green on blue" ;;
esac
rest=${screen#"$esc[32m$esc[44m"}
case "$rest" in
  *"$esc"*) fail "part of the screen is not green on blue" ;;
esac
[ "$(echo "$rest" | grep -c '^ \{80\}$')" -eq 25 ] || fail "not 25 blank rows of 80 cells"
echo "PASS"
