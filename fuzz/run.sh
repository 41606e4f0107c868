#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (ASan + UBSan) in build/fuzz and runs them.
#   fuzz/run.sh TARGET [SECONDS] [extra libFuzzer flags...]
#       fuzzes fuzz/TARGET.cpp for a bounded time (60 s by default); the seed corpus is
#       fuzz/corpus/TARGET/, new inputs go to build/fuzz/corpus/TARGET/
#   fuzz/run.sh --replay
#       builds every target and runs each once over every input of its seed corpus (CI)
# CLIENT_JOBS caps the build's parallel jobs (the core count by default).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ "$1" = "--help" ]; then
  sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'
  exit 0
fi
source scripts/deps.sh
install_missing_packages "${FUZZ_PACKAGES[@]}"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCLIENT_SANITIZE=fuzzer >/dev/null
build() { cmake --build build/fuzz -j "${CLIENT_JOBS:-$(nproc)}" --target "$@" -- -l "$(nproc)"; }

if [ "$1" = "--replay" ]; then
  build fuzz_targets
  status=0
  for src in fuzz/*.cpp; do
    target=$(basename "$src" .cpp)
    [ "$target" = replay_main ] && continue
    seeds=(fuzz/corpus/"$target"/*)
    [ -e "${seeds[0]}" ] || continue
    # Inputs named as files are each run once; the log per target is kept on failure only.
    log=build/fuzz/replay-$target.log
    if build/fuzz/fuzz/fuzz_"$target" "${seeds[@]}" >"$log" 2>&1; then
      echo "fuzz replay $target: ${#seeds[@]} inputs passed"
    else
      echo "fuzz replay $target: FAILED (log: $log)" >&2
      tail -n 40 "$log" >&2
      status=1
    fi
  done
  exit $status
fi

target=$1; seconds=${2:-60}; shift $(( $# >= 2 ? 2 : 1 ))
build "fuzz_$target"
mkdir -p "build/fuzz/corpus/$target"
seeds=()
[ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
build/fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" "$@" "build/fuzz/corpus/$target" "${seeds[@]}"
