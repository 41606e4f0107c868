#!/usr/bin/env bash
# Installs what is missing, builds build/release (-O2) and runs the main job on the bundled sample:
# the match report of the sample league match.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_missing_packages

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" -- -l "$(nproc)"

build/release/apps/match-report content/matches/league-match.json
