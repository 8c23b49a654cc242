#!/usr/bin/env bash
# Times whole runs of PLANTR and SPACTR in file mode on the largest trusses
# that fit the work array, against a trivial program that starts and writes
# a file of the same size: time_runs.sh [folder of the programs, default
# ../build/bin] [runs, default 21]. Prints the median wall time of the runs
# and the peak resident memory of one run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(cd "${1:-$here/../build/bin}" && pwd)"
runs="${2:-21}"
for program in PLANTR SPACTR; do
  [[ -x "$bin/$program" ]] || { echo "no $program in $bin; build first" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# A Warren girder of 327 panels (1310 equations, half-bandwidth 6), pinned
# on a pier every 8 panels, loaded at every top node: 328 panels would pass
# the 20000 words.
# The section records of both: every member of one area and modulus, at
# most 200 members to a section and 20 numbers to a line.
sections_awk='
function sections(members, area, modulus,   count, s, first, last, line, m) {
  count = int((members + 199) / 200); print count
  for (s = 0; s < count; ++s) {
    first = 200 * s + 1; last = first + 199; if (last > members) last = members
    print area, modulus; print last - first + 1
    line = ""
    for (m = first; m <= last; ++m) { line = line " " m; if ((m - first) % 20 == 19) { print line; line = "" } }
    if (line != "") print line
  }
}'

awk -v panels=327 "$sections_awk"'
BEGIN {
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
  piers = int(panels / 8) + 1
  print piers + (panels % 8 ? 1 : 0)
  for (k = 0; k <= panels; k += 8) print 2 * k + 1, 1, 1, 0
  if (panels % 8) print nodes, 0, 1, 0
  sections(members, 4000, 200)
  print 1; print panels
  for (i = 2; i <= nodes; i += 2) print i, 0.0, -40.0
}' > VIADUCTO.DAT

# A lattice tower of 61 bays (744 equations, half-bandwidth 18), anchored
# every 4 levels, with wind and weight at the top: 62 bays would not fit.
awk -v bays=61 "$sections_awk"'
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
  sections(members, 3000, 200)
  print 4
  for (m = 1; m <= 4; ++m) print 4 * bays + m, 10.0, 0.0, -40.0
}' > TORRE.DAT

# The trivial program: start, write `bytes` bytes in lines as long as the
# report's, stop.
cat > writer.cc <<'EOF'
#include <cstdlib>
#include <fstream>
#include <string>
int main(int, char** argv) {
  long bytes = std::atol(argv[2]);
  std::ofstream out(argv[1], std::ios::binary);
  const std::string line(78, 'x');
  while (bytes >= 80) { out << line << "\r\n"; bytes -= 80; }
  out << std::string(static_cast<std::size_t>(bytes), 'x');
}
EOF
g++ -std=c++20 -O2 -o writer writer.cc

printf 'a\nVIADUCTO.DAT\na\nVIADUCTO.RES\n' > plane.answers
printf 'a\nTORRE.DAT\na\nTORRE.RES\n' > space.answers

# medians_ms A B: median wall times of $runs runs each of the shell commands
# A and B, in milliseconds, the runs alternating so that both meet the same
# state of the machine; read from bash's clock without starting any process
# around the runs.
medians_ms() {
  local a=() b=() i start end
  for ((i = 0; i < runs; ++i)); do
    start=$EPOCHREALTIME
    eval "$1" >/dev/null 2>&1
    end=$EPOCHREALTIME
    a+=($(( ${end/[.,]/} - ${start/[.,]/} )))
    start=$EPOCHREALTIME
    eval "$2" >/dev/null 2>&1
    end=$EPOCHREALTIME
    b+=($(( ${end/[.,]/} - ${start/[.,]/} )))
  done
  local median='{ t[NR] = $1 } END { printf "%.2f", t[int((n + 1) / 2)] / 1e3 }'
  printf '%s %s\n' \
    "$(printf '%s\n' "${a[@]}" | sort -n | awk -v n="$runs" "$median")" \
    "$(printf '%s\n' "${b[@]}" | sort -n | awk -v n="$runs" "$median")"
}

# peak_kb INPUT COMMAND...: peak resident memory of one run, in kB.
if [[ -x /usr/bin/time ]]; then
  peak_kb() {
    local input="$1"
    shift
    /usr/bin/time -v "$@" < "$input" 2>&1 >/dev/null |
      awk -F': ' '/Maximum resident set size/ { print $2 }'
  }
else
  echo "(/usr/bin/time is missing: peak memory not measured, times from bash)"
  peak_kb() { echo "-"; }
fi

run_plane() { "$bin/PLANTR" < plane.answers; }
run_space() { "$bin/SPACTR" < space.answers; }
write_like() { ./writer COPY.RES "$1"; }

run_plane >/dev/null
run_space >/dev/null
for result in VIADUCTO.RES TORRE.RES; do
  grep -q 'FIN DEL PROGRAMA' "$result" || { echo "$result is not a whole report" >&2; exit 1; }
done
plane_bytes=$(stat -c %s VIADUCTO.RES)
space_bytes=$(stat -c %s TORRE.RES)

printf '%-28s %8s %10s %8s %11s %11s %6s\n' \
  run bytes median_ms peak_kB trivial_ms trivial_kB ratio
report() {
  local name="$1" bytes="$2" run="$3" program="$4" answers="$5"
  local ms peak trivial trivial_peak
  read -r ms trivial < <(medians_ms "$run" "write_like $bytes")
  peak=$(peak_kb "$answers" "$bin/$program")
  trivial_peak=$(peak_kb /dev/null ./writer COPY.RES "$bytes")
  printf '%-28s %8s %10s %8s %11s %11s %6s\n' "$name" "$bytes" "$ms" "$peak" "$trivial" \
    "$trivial_peak" "$(awk -v a="$ms" -v b="$trivial" 'BEGIN { printf "%.2f", a / b }')"
}
report "PLANTR Warren N=1310 B=6" "$plane_bytes" run_plane PLANTR plane.answers
report "SPACTR tower N=744 B=18" "$space_bytes" run_space SPACTR space.answers
echo "(median of $runs runs each; ratio = run / trivial program writing as many bytes)"
