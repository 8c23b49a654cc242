#!/usr/bin/env bash
# Times the drawing of large plane trusses: draw_large.sh [folder of the
# programs, default ../build/bin] [runs, default 3]. Two structures of about
# 2000 nodes: the Warren girder of time_runs.sh at 1000 panels (long and
# low: members close together along one line) and a lattice wall of 50 by
# 40 nodes (dense everywhere). Each is run without a drawing and with one,
# as PNG, SVG and PDF; the script prints the median time of the run with
# the drawing less that of the run without, and the size of the file.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(cd "${1:-$here/../build/bin}" && pwd)"
runs="${2:-3}"
[[ -x "$bin/PLANTR" ]] || { echo "no PLANTR in $bin; build first" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# shellcheck source=structures.sh
source "$here/structures.sh"

# lattice COLUMNS ROWS: a wall of squares with one diagonal each, pinned
# along its foot, pushed sideways and down along its top.
lattice() {
  awk -v nx="$1" -v ny="$2" "$sections_awk"'
  BEGIN {
    nodes = nx * ny; members = (nx - 1) * ny + nx * (ny - 1) + (nx - 1) * (ny - 1)
    print "Muro reticulado de " nx " por " ny " nodos"; print "m"; print "kN"
    print nodes; print members
    for (j = 0; j < ny; ++j) for (i = 0; i < nx; ++i) print j * nx + i + 1, 2.0 * i, 2.0 * j
    e = 0
    for (j = 0; j < ny; ++j) for (i = 1; i < nx; ++i) print ++e, j * nx + i, j * nx + i + 1
    for (j = 1; j < ny; ++j) for (i = 1; i <= nx; ++i) print ++e, (j - 1) * nx + i, j * nx + i
    for (j = 1; j < ny; ++j) for (i = 1; i < nx; ++i) print ++e, (j - 1) * nx + i, j * nx + i + 1
    print nx
    for (i = 1; i <= nx; ++i) print i, 1, 1, 0
    sections(members, "0.01 2.0E8")
    print 1; print nx
    for (i = 1; i <= nx; ++i) print (ny - 1) * nx + i, 5.0, -20.0
  }'
}

# median_ms COMMAND: the median of $runs runs of the shell command, in ms.
median_ms() {
  local times=() i start end
  for ((i = 0; i < runs; ++i)); do
    start=$EPOCHREALTIME
    eval "$1" >/dev/null 2>&1 || { echo "failed: $1" >&2; exit 1; }
    end=$EPOCHREALTIME
    times+=($(( ${end/[.,]/} - ${start/[.,]/} )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" '{ t[NR] = $1 } END { print t[int((n + 1) / 2)] / 1e3 }'
}

printf '%-28s %6s %8s %10s %12s\n' structure nodes format drawing_ms bytes
for entry in "warren 1000 nodal" "lattice 50 40"; do
  $entry > large.DAT
  nodes=$(sed -n 4p large.DAT)
  n=$(words PLANTR large.DAT)
  plain=$(median_ms "\"$bin/PLANTR\" --palabras $n --lote large.DAT r.res")
  for format in png svg pdf; do
    with=$(median_ms "\"$bin/PLANTR\" --palabras $n --lote --dibujo d.$format large.DAT r.res")
    printf '%-28s %6s %8s %10.0f %12s\n' "$entry" "$nodes" "$format" \
      "$(awk -v a="$with" -v b="$plain" 'BEGIN { print a - b }')" "$(stat -c %s d.$format)"
  done
  [[ -n "${KEEP_DRAWINGS:-}" ]] && cp d.png "$KEEP_DRAWINGS/${entry// /_}.png"
done
echo "(median of $runs runs each; drawing_ms = the run with the drawing less the run without)"
