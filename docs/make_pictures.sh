#!/usr/bin/env bash
# Draws the README's pictures anew from the sample data files with the built
# programs: make_pictures.sh [folder of the built programs, default ../build/bin]
set -euo pipefail
cd "$(dirname "$0")"
bin="$(cd "${1:-../build/bin}" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for program in PLANTR SPACTR DERIZ; do
  "$bin/$program" --lote --dibujo "$PWD/$program.png" "../examples/$program.DAT" "$scratch/$program.res"
done
