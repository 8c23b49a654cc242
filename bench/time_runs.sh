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

# shellcheck source=structures.sh
source "$here/structures.sh"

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
  "DERIZ member loads, 166 panels|DERIZ|warren 166 frame"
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
