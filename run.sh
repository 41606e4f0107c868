#!/usr/bin/env bash
# Installs what is missing, builds build/release (-O2) and runs the main job on the bundled samples:
# the match reports of the sample league match and of the cup match with its shoot-out.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_missing_packages

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" -- -l "$(nproc)"

for match in league-match cup-shootout; do
  build/release/apps/match-report "content/matches/$match.json"
done
