#!/bin/sh
# Runs the worked example of each manual page through the built program and
# compares the tables the page shows with what the program prints, so that a
# change of the program's output that leaves a page behind fails here.
#
# A page's "Ejemplo" subsection holds three no-fill blocks: the data file,
# the command that runs it (its last word names the data file), and the
# tables of the report as the page shows them, without the report's margin
# and blank lines. Each run of consecutive lines of the third block must
# appear, in order, as consecutive lines of the program's output.
#
#   examples_test.sh BIN_DIR PAGE...
set -u
bin=$(cd "$1" && pwd)
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/man_examples.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0

# The text of a no-fill line as man shows it.
unescape() { sed -e 's/\\-/-/g' -e "s/\\\\(aq/'/g" -e 's/\\(mu/×/g' -e 's/\\e/\\/g'; }

for page in "$@"; do
  name=$(basename "$page" .1)
  # Block N (1, 2, 3) of the page's Ejemplo subsection.
  block() {
    awk -v want="$1" '
      /^\.SS Ejemplo/ { inside = 1; next }
      inside && /^\.S[HS]/ { exit }
      inside && /^\.nf/ { n++; copy = (n == want); next }
      inside && /^\.fi/ { copy = 0; next }
      copy' "$page" | unescape
  }
  block 1 >"$work/data"
  command=$(block 2)
  block 3 >"$work/expected"
  if ! [ -s "$work/data" ] || [ -z "$command" ] || ! [ -s "$work/expected" ]; then
    echo "$page: no tiene los tres bloques del ejemplo (datos, orden, tablas)" >&2
    failed=1
    continue
  fi
  data_name=${command##* }
  mkdir -p "$work/$name"
  cp "$work/data" "$work/$name/$data_name"
  (cd "$work/$name" && PATH="$bin:$PATH" sh -c "$command") >"$work/output" 2>&1
  # The report's margin is four columns; the page leaves out its blank lines.
  sed -e 's/^    //' -e 's/[[:space:]]*$//' -e '/^$/d' "$work/output" >"$work/shown"
  awk '
    NR == FNR { out[++n] = $0; next }
    { sub(/[[:space:]]+$/, "") }
    /^$/ { if (size) check(); next }
    { group[++size] = $0; line[size] = FNR }
    END { if (size) check(); exit bad }
    function check(   start, i, ok) {
      for (start = from; start + size - 1 <= n; start++) {
        ok = 1
        for (i = 1; i <= size && ok; i++) ok = out[start + i - 1] == group[i]
        if (ok) { from = start + size; size = 0; return }
      }
      printf "  la página muestra, desde la línea %d de sus tablas:\n", line[1] > "/dev/stderr"
      for (i = 1; i <= size; i++) print "    " group[i] > "/dev/stderr"
      bad = 1
      size = 0
    }' "$work/shown" "$work/expected"
  if [ $? != 0 ]; then
    printf '%s: el ejemplo no es lo que imprime %s hoy (orden: %s); su salida:\n' \
      "$page" "$name" "$command" >&2
    cat "$work/output" >&2
    failed=1
  fi
done
exit "$failed"
