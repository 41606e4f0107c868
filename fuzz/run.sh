#!/usr/bin/env bash
# Fuzzes one target with clang's libFuzzer for a bounded time (not part of CI's default run).
#   fuzz/run.sh TARGET [SECONDS] [extra libFuzzer flags...]
# TARGET is the file name of fuzz/TARGET.cpp; the seed corpus is fuzz/corpus/TARGET/, new inputs
# go to build/fuzz/corpus/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ "$1" = "--help" ]; then
  sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
  exit 0
fi
target=$1; seconds=${2:-60}; shift $(( $# >= 2 ? 2 : 1 ))
source scripts/deps.sh
install_missing_packages clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCLIENT_SANITIZE=fuzzer >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target "fuzz_$target"
mkdir -p "build/fuzz/corpus/$target"
seeds=()
[ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
build/fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" "$@" "build/fuzz/corpus/$target" "${seeds[@]}"
