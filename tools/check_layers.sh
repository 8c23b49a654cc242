#!/usr/bin/env bash
# Fails when a file of the shared code includes a header of a layer above
# its own, or the menu shell includes any of it. check_layers.sh [root]
# The layers, lowest first; each may include its own and those before it.
# Tests (*_test.cc) may reach up: they try a layer through what uses it.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
layers=(format platform channels model input analysis check outputs draw program)
rank() {
  local k
  for k in "${!layers[@]}"; do [[ ${layers[k]} == "$1" ]] && { echo "$k"; return; }; done
  echo -1
}
faults=0
for k in "${!layers[@]}"; do
  for file in "${layers[k]}"/*.h "${layers[k]}"/*.cc; do
    [[ -e $file && $file != *_test.cc ]] || continue
    while read -r included; do
      folder=${included%%/*}
      r=$(rank "$folder")
      if ((r > k)) || [[ $folder == plantr || $folder == spactr || $folder == deriz ||
                         $folder == testing || $folder == shell ]]; then
        echo "$file includes $included, above its layer ${layers[k]}"
        faults=$((faults + 1))
      fi
    done < <(sed -n 's/^#include "\([a-z_]*\/[a-z_]*\.h\)".*/\1/p' "$file")
  done
done
# The program folders build on the shared layers, never on each other.
for program in plantr spactr deriz; do
  for file in "$program"/*.h "$program"/*.cc; do
    [[ $file != *_test.cc ]] || continue
    grep -Hn '^#include "\(plantr\|spactr\|deriz\|testing\|shell\)/' "$file" |
      grep -v "\"$program/" && faults=$((faults + 1))
  done
done
# The menu shell links nothing of the analysis programs.
if grep -rn '^#include "' shell | grep -v '#include "shell/' | grep -v '#include "testing/'; then
  faults=$((faults + 1))
fi
((faults == 0)) && echo "every include runs down the layers"
exit $((faults > 0))
