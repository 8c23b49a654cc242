#!/usr/bin/env bash
# Fuzzing: builds the libFuzzer targets (the list-directed reader, number
# editing, and whole runs of PLANTR, SPACTR and DERIZ) through CMake with
# clang under AddressSanitizer and UndefinedBehaviorSanitizer, then runs each
# for a bounded time from its seed corpus. Any crash, leak, hang, memory
# blow-up or sanitizer report fails the step; the input that caused it is
# left in build-fuzz/artifacts.
#
#   fuzz/run.sh [seconds per target, default 60]
#
# FUZZ_JOBS sets the parallel compiles (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${FUZZ_SECONDS:-60}}"
out="$PWD/build-fuzz"
parallel="${FUZZ_JOBS:-$(nproc)}"
targets=(list_input_fuzzer number_format_fuzzer plantr_fuzzer spactr_fuzzer deriz_fuzzer)

# The fuzz targets are CMake's (fuzz/CMakeLists.txt): clang, assertions on,
# the sanitizers on every object. A failed build ends the script (set -e).
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$out" -DKOVA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS="$sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
cmake --build "$out" -j"$parallel" --target "${targets[@]}"

rm -rf "$out/artifacts"
mkdir -p "$out/artifacts"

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
  if ! "$out/bin/$target" "$work" "$seeds" "${dictionary[@]}" \
      -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=16384 \
      -artifact_prefix="$out/artifacts/$target-" -print_final_stats=1 >"$log" 2>&1; then
    tail -n 80 "$log" >&2
    echo "fuzz: $target found a fault; the input is in $out/artifacts" >&2
    exit 1
  fi
  grep -E '^(#[0-9]+ *DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
done
