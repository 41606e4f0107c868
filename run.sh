#!/usr/bin/env bash
# Installs what is missing, builds build/release (-O2) and runs the main job on the bundled samples:
# the client on the sample content, which opens the main menu and plays the league match in the
# match window (its log and console kept in build/release/last-run, with a short account of them
# printed), then the match reports of the sample league match and of the cup
# match with its shoot-out.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_missing_packages

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "${CLIENT_JOBS:-$(nproc)}" -- -l "$(nproc)"

# The run's persistent folder (its log) and its console are kept in build/release/last-run.
run=build/release/last-run
rm -rf "$run"
mkdir -p "$run"
# Frames enough for the sample script's match (content/matches/league-match.json): its rounds
# times the display seconds per round ("rt" of round 0), plus 30 s for start-up and the pauses
# between the halves, at the client's 30 frames a second.
match=content/matches/league-match.json
rounds=$(($(grep -o '"ri": *[0-9]*' "$match" | wc -l) - 1))
round_seconds=$(grep -o '"rt": *[0-9]*' "$match" | head -n 1 | grep -o '[0-9]*$')
frames=$(((rounds * round_seconds + 30) * 30))
echo "== client on the sample content ($frames frames: the sample match, $rounds rounds of ${round_seconds} s)"
status=0
build/release/apps/client --frames "$frames" --network reachable --persistent "$run/persistent" \
  --data content --streaming build/release/content --screen-out "$run/screen" \
  --screen-every 300 2>"$run/console.txt" || status=$?
log=$(ls "$run"/persistent/log_*.log 2>/dev/null | head -n 1)
[ -n "$log" ] || { log="$run/no-log-written"; : >"$log"; }
echo "== the client's run"
awk -f scripts/run-account.awk "$log" "$run/console.txt"
if [ "$status" -ne 0 ]; then
  echo "the client failed (exit status $status); its console is in $run/console.txt" >&2
  exit "$status"
fi
echo "== the screen as drawn: $run/screen/frame-<N>.png (every 300 frames and the last)"
echo "   $(ls "$run/screen" | wc -l) pictures, the first $run/screen/frame-300.png"
for match in league-match cup-shootout; do
  echo "== match report of content/matches/$match.json"
  build/release/apps/match-report "content/matches/$match.json"
done
