#!/usr/bin/env bash
# Writes the stored result files anew from their data files with the built
# programs: make_results.sh [folder of the built programs, default ../build/bin]
set -euo pipefail
cd "$(dirname "$0")"
bin="${1:-../build/bin}"
while read -r program data result; do
  printf 'a\n%s\na\n%s\n' "$data" "$result" | "$bin/$program" >/dev/null
done < stored_results.txt
