#!/usr/bin/env bash
# Times whole runs of PLANTR, SPACTR and DERIZ in file mode against the
# floor: a static C program that reads the same data file and writes as
# many bytes as the report. time_runs.sh [folder of the programs, default
# ../build/bin] [runs, default 21]. The run and the floor alternate, each
# pair meeting the same state of the machine; each pair gives a ratio, and
# the script prints the min, median and max of the ratios, the medians of
# both times, and the peak resident memory and fresh pages of one run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(cd "${1:-$here/../build/bin}" && pwd)"
runs="${2:-21}"
for program in PLANTR SPACTR DERIZ; do
  [[ -x "$bin/$program" ]] || { echo "no $program in $bin; build first" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
gcc -O2 -static -o floor "$here/floor.c"

# The section records: every member of one section, at most 200 members to
# a section and 20 numbers to a line.
sections_awk='
function sections(members, properties,   count, s, first, last, line, m) {
  count = int((members + 199) / 200); print count
  for (s = 0; s < count; ++s) {
    first = 200 * s + 1; last = first + 199; if (last > members) last = members
    print properties; print last - first + 1
    line = ""
    for (m = first; m <= last; ++m) { line = line " " m; if ((m - first) % 20 == 19) { print line; line = "" } }
    if (line != "") print line
  }
}'

# warren PANELS ACTION [CASES]: a Warren girder, pinned on a pier every 8
# panels and at its far end. ACTION: nodal (PLANTR, a load at every top
# node), temperature (PLANTR, every member warmed) or frame (DERIZ, rigid
# joints, a uniform load along every member). CASES (nodal only, default
# 1): so many load cases, each a load at every top node, the further ones
# in a CASOS block, all solved with one factorization.
warren() {
  awk -v panels="$1" -v action="$2" -v cases="${3:-1}" "$sections_awk"'
  BEGIN {
    frame = action == "frame"
    nodes = 2 * panels + 1; members = 4 * panels - 1
    print "Viaducto Warren de " panels " paneles"; print "mm"; print "kN"
    print nodes; print members
    for (k = 0; k <= panels; ++k) {
      print 2 * k + 1, 4000 * k, 0
      if (k < panels) print 2 * k + 2, 4000 * k + 2000, 3000
    }
    e = 0
    for (i = 1; i + 2 <= nodes; ++i) print ++e, i, i + 2
    for (i = 1; i + 1 <= nodes; ++i) print ++e, i, i + 1
    print int(panels / 8) + 1 + (panels % 8 ? 1 : 0)
    fix = frame ? " 1 1 0 0" : " 1 1 0"
    for (k = 0; k <= panels; k += 8) print 2 * k + 1 fix
    if (panels % 8) print nodes (frame ? " 0 1 0 0" : " 0 1 0")
    sections(members, frame ? "4000 2.0E6 200" : "4000 200")
    if (action == "nodal") {
      print 1; print panels
      for (i = 2; i <= nodes; i += 2) print i, 0.0, -40.0
      if (cases > 1) print "CASOS", cases - 1
      for (c = 2; c <= cases; ++c) {
        print "Caso " c; print 1; print panels
        for (i = 2; i <= nodes; i += 2) print i, 5.0 * (c % 3), -40.0 * c / cases
      }
    } else if (action == "temperature") {
      print 3; print members
      for (m = 1; m <= members; ++m) print m, 1.2E-5, 30
    } else {
      print 0; print members
      for (m = 1; m <= members; ++m) print m, 1, -0.01, 0
    }
  }'
}

# tower BAYS: a lattice tower anchored every 4 levels, with wind and
# weight at the top.
tower() {
  awk -v bays="$1" "$sections_awk"'
  BEGIN {
    split("2000 -2000 -2000 2000", cx, " "); split("2000 2000 -2000 -2000", cy, " ")
    nodes = 4 * (bays + 1); members = 14 * bays + 6
    print "Torre de celosia de " bays " tramos"; print "mm"; print "kN"
    print nodes; print members
    for (l = 0; l <= bays; ++l) for (m = 1; m <= 4; ++m) print 4 * l + m, cx[m], cy[m], 4000 * l
    e = 0
    for (l = 0; l <= bays; ++l) {
      f = 4 * l + 1
      for (m = 0; m < 4; ++m) print ++e, f + m, f + (m + 1) % 4
      print ++e, f, f + 2; print ++e, f + 1, f + 3
      if (l == bays) break
      for (m = 0; m < 4; ++m) { print ++e, f + m, f + 4 + m; print ++e, f + m, f + 4 + (m + 1) % 4 }
    }
    anchors = 0; for (l = 0; l < bays; l += 4) ++anchors
    print 4 * anchors
    for (l = 0; l < bays; l += 4) for (m = 1; m <= 4; ++m) print 4 * l + m, 1, 1, 1
    sections(members, "3000 200")
    print 4
    for (m = 1; m <= 4; ++m) print 4 * bays + m, 10.0, 0.0, -40.0
  }'
}

# words PROGRAM DATA: the words of the work array the problem needs, found
# by asking for what each refusal names until the run is accepted.
words() {
  local asked=20000 named
  for _ in 1 2 3 4 5 6; do
    named=$(printf 'a\n%s\na\n/dev/null\n' "$2" | "$bin/$1" --palabras "$asked" 2>&1 >/dev/null |
      sed -n 's/.*pídalas con --palabras \([0-9]*\).*/\1/p')
    [[ -z "$named" ]] && { echo "$asked"; return; }
    asked=$named
  done
  echo "$2: no word count accepted" >&2
  exit 1
}

# The cases: the largest problem of each kind that fits the 20000 words
# (one panel or bay more would not), that girder with 10 and 100 load
# cases (whose tables need a few words more), and two past them: a girder
# of 100 125 equations and a tower of 30 012.
cases=(
  "PLANTR nodal, 327 panels|PLANTR|warren 327 nodal"
  "PLANTR 327 panels, 10 cases|PLANTR|warren 327 nodal 10"
  "PLANTR 327 panels, 100 cases|PLANTR|warren 327 nodal 100"
  "PLANTR temperature, 285 panels|PLANTR|warren 285 temperature"
  "SPACTR tower, 61 bays|SPACTR|tower 61"
  "DERIZ member loads, 178 panels|DERIZ|warren 178 frame"
  "PLANTR nodal, 26700 panels|PLANTR|warren 26700 nodal"
  "SPACTR tower, 3334 bays|SPACTR|tower 3334"
)

# pair_ratios RUN FLOOR: $runs alternating runs of the shell commands RUN
# and FLOOR, timed by bash's clock without starting any process around
# them; prints "min median max" of the ratios and both median times in ms.
pair_ratios() {
  local a=() b=() ratios=() i start end
  for ((i = 0; i < runs; ++i)); do
    start=$EPOCHREALTIME
    eval "$1" >/dev/null 2>&1
    end=$EPOCHREALTIME
    a+=($(( ${end/[.,]/} - ${start/[.,]/} )))
    start=$EPOCHREALTIME
    eval "$2" >/dev/null 2>&1
    end=$EPOCHREALTIME
    b+=($(( ${end/[.,]/} - ${start/[.,]/} )))
    ratios+=("$(awk -v x="${a[i]}" -v y="${b[i]}" 'BEGIN { printf "%.4f", x / y }')")
  done
  local median='{ t[NR] = $1 } END { printf "%.2f", t[int((n + 1) / 2)] / s }'
  printf '%s %s %s %s %s\n' \
    "$(printf '%s\n' "${ratios[@]}" | sort -g | head -1 | awk '{ printf "%.2f", $1 }')" \
    "$(printf '%s\n' "${ratios[@]}" | sort -g | awk -v n="$runs" -v s=1 "$median")" \
    "$(printf '%s\n' "${ratios[@]}" | sort -g | tail -1 | awk '{ printf "%.2f", $1 }')" \
    "$(printf '%s\n' "${a[@]}" | sort -n | awk -v n="$runs" -v s=1e3 "$median")" \
    "$(printf '%s\n' "${b[@]}" | sort -n | awk -v n="$runs" -v s=1e3 "$median")"
}

# memory INPUT COMMAND...: "peak faults" of one run: its peak resident
# memory in kB and the pages it touched fresh (minor faults), each of which
# the kernel allocates and clears.
if [[ -x /usr/bin/time ]]; then
  memory() {
    local input="$1"
    shift
    /usr/bin/time -v "$@" < "$input" 2>&1 >/dev/null |
      awk -F': ' '/Maximum resident set size/ { peak = $2 } /Minor/ { faults = $2 }
                  END { print peak, faults }'
  }
else
  echo "(/usr/bin/time is missing: memory not measured)"
  memory() { echo "- -"; }
fi

printf '%-32s %3s %9s %9s %6s %6s %6s %9s %9s %8s %6s %6s\n' \
  run B words bytes min median max run_ms floor_ms peak_kB faults floor
# What every run pays before it reads a line: starting the program (a
# static binary with the drawing libraries, which start their own tables)
# against starting the floor, which reads the data file and writes nothing.
printf 'a\n' > tiny.DAT
read -r low mid high run_ms floor_ms < <(pair_ratios \
  "\"$bin/PLANTR\" --version" "./floor tiny.DAT FLOOR.RES 0")
read -r peak faults < <(memory /dev/null "$bin/PLANTR" --version)
read -r _ floor_faults < <(memory /dev/null ./floor tiny.DAT FLOOR.RES 0)
printf '%-32s %3s %9s %9s %6s %6s %6s %9s %9s %8s %6s %6s\n' "start only (PLANTR --version)" - - 0 \
  "$low" "$mid" "$high" "$run_ms" "$floor_ms" "$peak" "$faults" "$floor_faults"
for entry in "${cases[@]}"; do
  IFS='|' read -r name program generate <<<"$entry"
  data="$(echo "$name" | tr -c 'A-Za-z0-9\n' '_').DAT"
  $generate > "$data"
  n=$(words "$program" "$data")
  printf 'a\n%s\na\nRUN.RES\n' "$data" > answers
  "$bin/$program" --palabras "$n" < answers >/dev/null
  grep -q 'FIN DEL PROGRAMA' RUN.RES || { echo "$name: no whole report" >&2; exit 1; }
  bytes=$(stat -c %s RUN.RES)
  band=$(tr -d '\r' < RUN.RES | sed -n 's/.*MEDIO ANCHO DE BANDA : *\([0-9]*\).*/\1/p')
  read -r low mid high run_ms floor_ms < <(pair_ratios \
    "\"$bin/$program\" --palabras $n < answers" "./floor \"$data\" FLOOR.RES $bytes")
  read -r peak faults < <(memory answers "$bin/$program" --palabras "$n")
  read -r _ floor_faults < <(memory /dev/null ./floor "$data" FLOOR.RES "$bytes")
  printf '%-32s %3s %9s %9s %6s %6s %6s %9s %9s %8s %6s %6s\n' "$name" "$band" "$n" "$bytes" "$low" "$mid" \
    "$high" "$run_ms" "$floor_ms" "$peak" "$faults" "$floor_faults"
done
echo "($runs alternating pairs each; ratio = run / floor of the same pair)"
