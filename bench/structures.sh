# The generated structures of the benchmarks, sourced by time_runs.sh and
# draw_large.sh; `words` runs "$bin/PROGRAM", so $bin must be set.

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
