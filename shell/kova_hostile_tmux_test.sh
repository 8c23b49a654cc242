#!/bin/sh
# KOVA in tmux under hostile conditions: stored files that are missing,
# huge, binary or no files at all, programs that are not installed, terminals
# too small or without cursor addressing, and signals while a menu or a
# started program waits. KOVA must never hang, crash or leave a process
# behind, and must leave the terminal as it found it.
# Usage: kova_hostile_tmux_test.sh KOVA-EXECUTABLE [TMUX]
set -u

. "$(dirname "$0")/tmux_harness.sh"
step="start"

echo "set-option -g status off" > "$work/tmux.conf"
mkdir "$work/bin" "$work/empty" "$work/run"

# The stored files: each example is a different kind of trouble.
run="$work/run"
# EJEMPLO.201 is missing.
mkfifo "$run/EJEMPLO.202"                  # a FIFO that nobody writes
mkdir "$run/EJEMPLO.203"                   # a folder
i=0
while [ "$i" -lt 16384 ]; do               # 1 MB of report lines
  echo "Linea de relleno del informe largo, numero $i ................."
  i=$((i + 1))
done > "$run/EJEMPLO.204"
head -c 1048576 /dev/urandom > "$run/EJEMPLO.205"  # binary bytes
ln -s nada "$run/EJEMPLO.206"              # a link to nothing
ln -s EJEMPLO.207 "$run/EJEMPLO.207"       # a link to itself
head -c 4096 /dev/urandom > "$run/PLANTR.RES"

timeout_program=$(command -v timeout) || { echo "timeout not found: skipped"; exit 77; }

term=screen
for folder in /lib/terminfo /usr/share/terminfo /etc/terminfo; do
  [ -e "$folder/t/tmux-256color" ] && term=tmux-256color
done

# Starts KOVA alone in a new tmux server with a pane of $1 x $2, PATH $3
# and TERM $4 (the pane's own type when not given). The pane records the
# terminal modes before and after, KOVA's process id and its exit status.
start_kova() {
  kova_term=${4:-$term}
  run_tmux kill-server >/dev/null 2>&1
  rm -f "$work/before" "$work/after" "$work/status" "$work/pid"
  cat > "$work/start" <<START
#!/bin/sh
cd "$run" || exit 1
ulimit -c 0
stty -g > "$work/before"
PATH="$3" TERM=$kova_term LANG=C.UTF-8 LC_ALL=C.UTF-8 "$timeout_program" --foreground 100 \
  /bin/sh -c 'echo \$\$ > "$work/pid"; exec "$kova"'
echo "status=\$?" > "$work/status"
stty -g > "$work/after"
sleep 30
START
  chmod +x "$work/start"
  run_tmux new-session -d -s "$session" -x "$1" -y "$2" "$work/start" || fail "tmux did not start"
  wait_for_file "$work/pid" "KOVA did not start"
}

# Waits for KOVA's end and checks its status ($1) and the terminal.
expect_end() {
  wait_for_file "$work/after" "KOVA did not end"
  [ "$(cat "$work/status")" = "status=$1" ] || fail "KOVA ended with $(cat "$work/status"), not $1"
  cmp -s "$work/before" "$work/after" || fail "the terminal modes were not restored"
  flags=$(run_tmux display-message -p -t "$session" '#{alternate_on} #{cursor_flag} #{keypad_flag}')
  [ "$flags" = "0 1 0" ] || fail "screen, cursor and keypad left as $flags, not 0 1 0"
}

# Stored files of every kind, each opened in the viewer and paged through.
step="stored files"
start_kova 80 25 "$work/bin:$PATH"
wait_for "Oprima una tecla para continuar"
keys Enter
wait_for "MENU PRINCIPAL"
keys 4
for letter_number in a1 b2 c3 d4 e5 f6 g7; do
  letter=${letter_number%?}
  number=${letter_number#?}
  step="EJEMPLO.20$number"
  wait_for "I. Salir del programa"
  keys "$letter"
  wait_for "[EJEMPLO.20$number]"
  [ "$number" = 4 ] && wait_for "Linea de relleno del informe largo, numero 0 "
  keys NPage NPage End Down C-NPage PPage Home C-PPage
  keys Escape
done
step="plane menu, stored result"
wait_for "I. Salir del programa"
keys h
wait_for "MENU PRINCIPAL"
keys 2
wait_for "PROGRAMAS PARA CALCULAR ARMADURAS DE DOS DIMENSIONES"
keys b
wait_for "[PLANTR.RES]"
keys C-NPage Escape
wait_for "D. Salir del programa"
keys d
expect_end 0

# Programs that are not installed: the shell's message, the pause, the menu.
step="missing programs"
start_kova 80 25 "$work/empty"
wait_for "Oprima una tecla para continuar"
keys Enter
wait_for "MENU PRINCIPAL"
for item_program in 1:DERIZ 2:PLANTR 3:SPACTR; do
  item=${item_program%:*}
  program=${item_program#*:}
  keys "$item"
  wait_for "A. "
  keys a
  # The normal screen keeps what earlier children wrote: wait for this
  # one's message, then for the pause notice after it.
  wait_for "$program: not found"
  tries=0
  until run_tmux capture-pane -p -t "$session" | grep -v '^ *$' | tail -n 1 |
      grep -qF "Oprima una tecla para continuar"; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && fail "no pause after $program"
    sleep 0.1
  done
  keys x
  wait_for "C. Otro tipo de problema"
  keys c
  wait_for "MENU PRINCIPAL"
done
# Ctrl+C is no interrupt in the menus but the key PgDn: it chooses the
# item under the light bar.
keys Home C-c
wait_for "C. Otro tipo de problema"
keys c
wait_for "MENU PRINCIPAL"
keys 5
expect_end 0

# A terminal without cursor addressing: a message saying so, status 1.
step="TERM=dumb"
start_kova 80 25 "$work/bin:$PATH" dumb
expect_end 1
pane_shows "KOVA: la terminal (TERM=dumb) no puede colocar el cursor" ||
  fail "no message about the missing cursor addressing"
run_tmux capture-pane -p -t "$session" | grep -qF "═" && fail "KOVA drew on a terminal it cannot use"

# Terminals smaller than 80 x 25: a notice with both sizes instead of the
# screen, keys held back, down to a single cell (where the notice has no
# room); once the terminal is large enough, the screen that was waiting.
for size in 79x24 80x24 79x25 40x10 2x1 1x1; do
  step="$size"
  start_kova "${size%x*}" "${size#*x}" "$work/bin:$PATH"
  case "$size" in
    1x1) sleep 0.5 ;;
    2x1) wait_for "L" ;;
    *)
      wait_for "$(echo "$size" | sed 's/x/ x /')"
      wait_for "80 x 25"
      ;;
  esac
  pane_shows "█" && fail "the screen was drawn clipped"
  keys Enter 5
  sleep 0.3
  run_tmux resize-window -t "$session" -x 80 -y 25
  wait_for "Oprima una tecla para continuar"
  pane_shows "80 x 25" && fail "the notice stayed"
  keys Enter
  wait_for "MENU PRINCIPAL"
  # Smaller again while a menu waits, and back.
  run_tmux resize-window -t "$session" -x 60 -y 25
  wait_for "60 x 25"
  run_tmux resize-window -t "$session" -x 80 -y 25
  wait_for "5. Salir del programa"
  keys 5
  expect_end 0
done

# Resizing and stopping while a menu waits: KOVA goes on.
step="resize, stop and continue"
start_kova 80 25 "$work/bin:$PATH"
wait_for "Oprima una tecla para continuar"
keys Enter
wait_for "MENU PRINCIPAL"
run_tmux resize-window -t "$session" -x 40 -y 10
sleep 0.3
run_tmux resize-window -t "$session" -x 80 -y 25
wait_for "5. Salir del programa"
kill -TSTP "$(cat "$work/pid")"
sleep 0.3
kill -CONT "$(cat "$work/pid")"
keys 4
wait_for "VER EJEMPLOS RESUELTOS DEL CAPITULO 20"
keys i
expect_end 0

# Signals that end a process: KOVA ends by the signal, terminal restored.
for name_number in HUP:1 INT:2 QUIT:3 USR1:10 PIPE:13 TERM:15; do
  name=${name_number%:*}
  number=${name_number#*:}
  step="SIG$name"
  start_kova 80 25 "$work/bin:$PATH"
  wait_for "Oprima una tecla para continuar"
  keys Enter
  wait_for "MENU PRINCIPAL"
  kill -"$name" "$(cat "$work/pid")"
  expect_end $((128 + number))
done

# A signal while a started program waits for input: KOVA passes it on to
# the program's whole process group (the stand-in and a helper it left in
# the background), waits until the program has finished (the stand-in takes
# a second over it) and only then ends by the signal. A program deaf to the
# signal is killed after a few seconds.
# KOVA, from its logo on to the stand-in PLANTR waiting for input.
start_plantr() {
  start_kova 80 25 "$work/bin:$PATH"
  wait_for "Oprima una tecla para continuar"
  keys Enter
  wait_for "MENU PRINCIPAL"
  keys 2 a
  wait_for "PLANTR de prueba espera datos"
}
for case in TERM:15:slow HUP:1:slow TERM:15:deaf; do
  name=${case%%:*}
  number=${case#*:}
  number=${number%:*}
  kind=${case##*:}
  step="SIG$name while a $kind PLANTR runs"
  if [ "$kind" = slow ]; then
    on_signal="sleep 1; echo terminado > '$work/child.end'; exit 0"
  else
    on_signal=""
  fi
  cat > "$work/bin/PLANTR" <<STANDIN
#!/bin/sh
sleep 300 &
echo \$! > "$work/helper.pid"
echo \$\$ > "$work/child.pid"
trap "$on_signal" HUP TERM
echo "PLANTR de prueba espera datos"
read answer
echo "PLANTR de prueba sigue"
STANDIN
  chmod +x "$work/bin/PLANTR"
  rm -f "$work/helper.pid" "$work/child.pid" "$work/child.end"
  start_plantr
  kill -"$name" "$(cat "$work/pid")"
  expect_end $((128 + number))
  if [ "$kind" = slow ]; then
    [ -s "$work/child.end" ] || fail "KOVA ended before the started program"
  fi
  # A zombie counts as left behind: nobody may be left to reap it.
  for pid_file in child.pid helper.pid; do
    pid=$(cat "$work/$pid_file")
    if ps -o stat= -p "$pid" >/dev/null 2>&1; then
      kill -KILL "$pid" 2>/dev/null
      fail "$pid_file: process $pid ($(ps -o stat=,args= -p "$pid")) outlived KOVA"
    fi
  done
done
# Ctrl+C reaches the started program alone: the menus come back.
step="Ctrl+C while PLANTR runs"
start_plantr
keys C-c
wait_for "Oprima una tecla para continuar"
pane_shows "PLANTR de prueba sigue" && fail "Ctrl+C did not stop the program"
keys x
wait_for "D. Salir del programa"
keys d
expect_end 0
# The helper ignores Ctrl+C, as background work of a script does.
kill "$(cat "$work/helper.pid")" 2>/dev/null
rm -f "$work/bin/PLANTR"

# While a stored FIFO is being "read", a signal still finds the menus.
step="signal in the viewer"
start_kova 80 25 "$work/bin:$PATH"
wait_for "Oprima una tecla para continuar"
keys Enter
wait_for "MENU PRINCIPAL"
keys 4 b
wait_for "[EJEMPLO.202]"
kill -TERM "$(cat "$work/pid")"
expect_end 143

echo "PASS"
