#!/usr/bin/env bash
# Shuffled against well-numbered problems, and the million-equation runs.
# numbering.sh [folder of the programs, default ../build/bin] [runs, default
# 5] [million]: each Warren girder (PLANTR) and lattice tower (SPACTR) of
# bench/problems.py, once numbered along its length and once shuffled, is
# run in file mode with the words its one refusal names; the script prints
# the half-bandwidth used, the median time and the peak resident memory of
# each, and the shuffled one's ratios to the numbered one's. With "million"
# it runs instead the shuffled girder of 1 000 002 equations and tower of
# 300 000 once each, with report, JSON and CSV, against the floor writing as
# many bytes, and sets the peak memory beside what the band itself takes.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(cd "${1:-$here/../build/bin}" && pwd)"
runs="${2:-5}"
mode="${3:-pairs}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
gcc -O2 -static -o floor "$here/floor.c"

# words PROGRAM DATA: the words one refusal names (the whole problem's).
words() {
  { "$bin/$1" --lote --palabras 1 "$2" /dev/null 2>&1 || true; } |
    sed -n 's/.*pídalas con --palabras \([0-9]*\).*/\1/p'
}

# run_once OUT-PREFIX COMMAND...: "seconds peak-kB" of one run.
run_once() {
  local prefix="$1" start end
  shift
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$prefix.time" "$@" >/dev/null 2>"$prefix.err" || true
  end=$(date +%s%N)
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", (e - s) / 1e9 }') $(cat "$prefix.time")"
}

# median of the first field / second field of lines on standard input.
median() { sort -g -k"$1" | awk -v k="$1" '{ v[NR] = $k } END { print v[int((NR + 1) / 2)] }'; }

pair() {
  local program="$1" kind="$2" size="$3" label="$4"
  local row=()
  for seed in "" 7; do
    python3 "$here/problems.py" "$kind" "$size" $seed >d.dat
    local asked
    asked=$(words "$program" d.dat)
    : >times
    for _ in $(seq "$runs"); do run_once r "$bin/$program" --lote --palabras "$asked" d.dat r.res >>times; done
    local band
    band=$(sed -n 's/.*MEDIO ANCHO DE BANDA : *\([0-9]*\).*/\1/p' r.res)
    row+=("$asked" "$band" "$(median 1 <times)" "$(median 2 <times)")
  done
  awk -v l="$label" -v w1="${row[0]}" -v b1="${row[1]}" -v t1="${row[2]}" -v m1="${row[3]}" \
    -v w2="${row[4]}" -v b2="${row[5]}" -v t2="${row[6]}" -v m2="${row[7]}" 'BEGIN {
      printf "| %s | %d | %d | %.4f | %d | %d | %d | %.4f | %d | %.2f | %.2f |\n",
        l, w1, b1, t1, m1, w2, b2, t2, m2, (t1 > 0 ? t2 / t1 : 0), m2 / m1 }'
}

million() {
  local program="$1" kind="$2" size="$3" label="$4" ndof="$5"
  python3 "$here/problems.py" "$kind" "$size" 7 >d.dat
  local asked
  asked=$(words "$program" d.dat)
  local t
  t=$(run_once r "$bin/$program" --lote --palabras "$asked" --json r.json --csv c d.dat r.res)
  local bytes
  bytes=$(cat r.res r.json c-*.csv | wc -c)
  local f
  f=$(run_once f ./floor d.dat f.out "$bytes")
  local band nodes
  band=$(sed -n 's/.*MEDIO ANCHO DE BANDA : *\([0-9]*\).*/\1/p' r.res)
  nodes=$(sed -n 4p d.dat)
  awk -v l="$label" -v w="$asked" -v b="$band" -v n="$nodes" -v d="$ndof" -v t="$t" -v f="$f" \
    -v bytes="$bytes" 'BEGIN {
      split(t, a, " "); split(f, c, " "); e = n * d
      single = e * (b + 2) * 4 / 1024; double = e * b * 8 / 1024
      printf "| %s | %d | %d | %d | %d | %.2f | %d | %.2f | %d | %d | %d |\n",
        l, e, b, w, bytes, a[1], a[2], c[1], c[2], single, double }'
}

if [[ "$mode" == million ]]; then
  echo "| run | equations | B | words | output bytes | s | peak kB | floor s | floor kB | band single kB | band double kB |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|"
  million PLANTR warren 250000 "PLANTR girder, shuffled" 2
  million SPACTR tower 24999 "SPACTR tower, shuffled" 3
else
  echo "| problem | words | B | s | peak kB | shuffled words | B | s | peak kB | time ratio | memory ratio |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|"
  pair PLANTR warren 2000 "girder, 4001 nodes"
  pair SPACTR tower 999 "tower, 4000 nodes"
  pair PLANTR warren 25000 "girder, 100 002 equations"
  pair SPACTR tower 8332 "tower, 99 996 equations"
fi
