#!/bin/sh
# The README's two commands start with the dependency installer, and CI runs
# the second one as the README writes it.
#
#   readme_commands_test.sh SOURCE_DIR
set -u
cd "$1" || exit 1
build='tools/instalar-dependencias && cmake -S . -B build && cmake --build build -j'
open_kova="$build"' && cd examples && PATH="$PWD/../build/bin:$PATH" KOVA'
run_tests="$build"' && ctest --test-dir build --output-on-failure'
failed=0
for command in "$open_kova" "$run_tests"; do
  if ! grep -qxF "    $command" README.md; then
    echo "README.md no tiene la orden: $command" >&2
    failed=1
  fi
done
if ! grep -qxF "$run_tests" .ci/run; then
  echo ".ci/run no corre la orden de las pruebas del README: $run_tests" >&2
  failed=1
fi
exit "$failed"
