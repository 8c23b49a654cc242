#!/usr/bin/env bash
# Fuzzing: builds the libFuzzer targets (the list-directed reader, number
# editing, and whole runs of PLANTR, SPACTR and DERIZ) with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, then runs each for a
# bounded time from its seed corpus. Any crash, leak, hang, memory blow-up or sanitizer report
# fails the step; the input that caused it is left in build-fuzz/artifacts.
#
#   fuzz/run.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${FUZZ_SECONDS:-60}}"
out="$PWD/build-fuzz"
parallel="$(nproc)"
cxx=clang++

# The version the programs report is the project's, as CMake reads it.
version="$(sed -n 's/^project([^ ]* VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)"
flags=(-std=c++20 -O1 -g -I. -Wall -Wextra -Wpedantic "-DKOVA_VERSION=\"$version\""
       -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

rm -rf "$out/obj" "$out/artifacts"
mkdir -p "$out/obj" "$out/artifacts"

# The shared routines and both programs' tables, without entry points or
# tests; each object is named after its source. A failed compile ends the
# script at its wait (set -e), or at the latest at the link.
library=()
compile() {
  local object="$out/obj/$1"
  shift
  "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link -c "$@" -o "$object" &
  while (($(jobs -rp | wc -l) >= parallel)); do wait -n; done
}
for source in truss/*.cc truss/plane/*.cc truss/space/*.cc frame/*.cc; do
  case "$source" in
    *_test.cc | */main.cc | frame/exact_frame.cc) continue ;;
  esac
  name="$(echo "${source%.cc}" | tr / _).o"
  library+=("$out/obj/$name")
  compile "$name" "$source"
done
compile list_input_fuzzer.o fuzz/list_input_fuzzer.cc
compile number_format_fuzzer.o fuzz/number_format_fuzzer.cc
compile plantr_fuzzer.o fuzz/program_fuzzer.cc
compile spactr_fuzzer.o -DTRUSS_FUZZ_SPACE=1 fuzz/program_fuzzer.cc
compile deriz_fuzzer.o -DTRUSS_FUZZ_FRAME=1 fuzz/program_fuzzer.cc
while (($(jobs -rp | wc -l) > 0)); do wait -n; done

targets=(list_input_fuzzer number_format_fuzzer plantr_fuzzer spactr_fuzzer deriz_fuzzer)
for target in "${targets[@]}"; do
  "$cxx" "${flags[@]}" -fsanitize=fuzzer "$out/obj/$target.o" "${library[@]}" \
    -o "$out/$target"
done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

for target in "${targets[@]}"; do
  seeds="$PWD/fuzz/corpus/${target%_fuzzer}"
  # New inputs go to a working corpus outside the repository; the seeds,
  # regression cases among them, are all run first.
  work="$out/work/$target"
  log="$out/$target.log"
  mkdir -p "$work"
  # Text inputs get the words of the data files; number editing reads bytes.
  dictionary=(-dict="$PWD/fuzz/truss.dict")
  [[ "$target" == number_format_fuzzer ]] && dictionary=()
  echo "== $target, ${seconds} s"
  if ! "$out/$target" "$work" "$seeds" "${dictionary[@]}" \
      -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=16384 \
      -artifact_prefix="$out/artifacts/$target-" -print_final_stats=1 >"$log" 2>&1; then
    tail -n 80 "$log" >&2
    echo "fuzz: $target found a fault; the input is in $out/artifacts" >&2
    exit 1
  fi
  grep -E '^(#[0-9]+ *DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
done
