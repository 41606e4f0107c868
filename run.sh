#!/usr/bin/env bash
# Installs what is missing, builds build/release (-O2) and runs the main job on the bundled sample.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_missing_packages

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" -- -l "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/release/apps/client --frames 300 --fps 30 --persistent "$work/persistent" \
  --data content --streaming content
