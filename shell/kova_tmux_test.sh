#!/bin/sh
# End-to-end run of KOVA in an 80 x 25 tmux pane: logo, main menu, examples
# viewer and back, a stand-in PLANTR started from the plane-truss menu, exit.
# Usage: kova_tmux_test.sh KOVA-EXECUTABLE [TMUX]
set -u

. "$(dirname "$0")/tmux_harness.sh"

# No status line: the pane gets the whole 80 x 25 window from the start.
echo "set-option -g status off" > "$work/tmux.conf"
mkdir "$work/bin" "$work/run"
cat > "$work/bin/PLANTR" <<'STANDIN'
#!/bin/sh
echo "PLANTR de prueba: $#" > PLANTR.ran
echo "Informe de la armadura de prueba"
STANDIN
chmod +x "$work/bin/PLANTR"
printf 'Respuesta de prueba 20.1\r\nsegunda linea\r\n\032' > "$work/run/EJEMPLO.201"

# The terminal type tmux itself offers, where this system knows it.
term=screen
for folder in /lib/terminfo /usr/share/terminfo /etc/terminfo; do
  [ -e "$folder/t/tmux-256color" ] && term=tmux-256color
done

# KOVA runs under a time limit of its own, so that nothing outlives a test
# that went wrong; the pane then stays a little while to be looked at.
cat > "$work/start" <<START
#!/bin/sh
cd "$work/run" || exit 1
PATH="$work/bin:\$PATH" TERM=$term LANG=C.UTF-8 LC_ALL=C.UTF-8 timeout --foreground 100 "$kova"
echo "status=\$?" > "$work/status"
sleep 30
START
chmod +x "$work/start"

run_tmux new-session -d -s "$session" -x 80 -y 25 "$work/start" || fail "tmux did not start"
size=$(run_tmux display-message -p -t "$session" '#{pane_width}x#{pane_height}')
[ "$size" = "80x25" ] || fail "pane is $size, not 80x25"

wait_for "Oprima una tecla para continuar"
[ "$(run_tmux display-message -p -t "$session" '#{alternate_on}')" = "1" ] ||
  fail "KOVA does not use the full-screen buffer"
run_tmux send-keys -t "$session" Enter
wait_for "MENU PRINCIPAL"

# Ctrl+E moves the light bar up like the Up arrow: from item 5 to item 4.
run_tmux send-keys -t "$session" C-e Enter
wait_for "VER EJEMPLOS RESUELTOS DEL CAPITULO 20"
run_tmux send-keys -t "$session" a
wait_for "Ejemplos resueltos del Cap. 20 [EJEMPLO.201]"
wait_for "Respuesta de prueba 20.1"
run_tmux send-keys -t "$session" Escape
wait_for_gone "Respuesta de prueba 20.1"
wait_for "I. Salir del programa"
run_tmux send-keys -t "$session" h
wait_for "MENU PRINCIPAL"

run_tmux send-keys -t "$session" 2
wait_for "PROGRAMAS PARA CALCULAR ARMADURAS DE DOS DIMENSIONES"
run_tmux send-keys -t "$session" a
wait_for "Informe de la armadura de prueba"
# The child writes in white on black (SGR 37 and 40), not in the terminal's
# own default colours.
esc=$(printf '\033')
report_line=$(run_tmux capture-pane -e -p -t "$session" | grep -F "Informe de la armadura de prueba")
case "$report_line" in
  *"$esc[37m$esc[40mInforme"* | *"$esc[37;40mInforme"* | *"$esc[40m$esc[37mInforme"* | *"$esc[40;37mInforme"*) ;;
  *) fail "the started program does not write in white on black" ;;
esac
wait_for "Oprima una tecla para continuar"
[ "$(cat "$work/run/PLANTR.ran" 2>/dev/null)" = "PLANTR de prueba: 0" ] ||
  fail "the stand-in PLANTR did not run without arguments in the current folder"
run_tmux send-keys -t "$session" x
wait_for "PROGRAMAS PARA CALCULAR ARMADURAS DE DOS DIMENSIONES"

run_tmux send-keys -t "$session" d
wait_for_file "$work/status" "KOVA did not end"
[ "$(cat "$work/status")" = "status=0" ] || fail "KOVA ended with $(cat "$work/status")"
[ "$(run_tmux display-message -p -t "$session" '#{alternate_on}')" = "0" ] ||
  fail "KOVA left the terminal in the full-screen buffer"
echo "PASS"
