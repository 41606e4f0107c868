#!/usr/bin/env bash
# Installs what is missing, builds build/release (-O2) and runs the main job on the bundled samples:
# the client on the sample content (its log goes to a fresh persistent folder, shown at the end),
# then the match reports of the sample league match and of the cup match with its shoot-out.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_missing_packages

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" -- -l "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "== client on the sample content"
build/release/apps/client --frames 120 --network reachable --persistent "$work/persistent" \
  --data content --streaming build/release/content 2>/dev/null
echo "== the client's log"
cat "$work"/persistent/log_*.log
for match in league-match cup-shootout; do
  echo "== match report of content/matches/$match.json"
  build/release/apps/match-report "content/matches/$match.json"
done
