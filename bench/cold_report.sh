#!/usr/bin/env bash
# The cold-process figure of the match computation: runs the match report tool N times, each in
# a fresh process, on one description and prints the median, minimum and maximum of its
# "computeMs" (the computation inside SetMatchInfo, as a new user meets it: first-touch page
# faults, arena growth and lazy symbol binding included; the stance library is read before it).
#   bench/cold_report.sh [--runs N] [--tool PATH] [DESCRIPTION.json]
# Defaults: 21 runs, build/release/apps/match-report, content/matches/league-match.json.
# Pin it to one core for steadier figures: taskset -c 2 bench/cold_report.sh
set -euo pipefail
cd "$(dirname "$0")/.."
runs=21
tool=build/release/apps/match-report
description=content/matches/league-match.json
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --tool) tool=$2; shift 2 ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) description=$1; shift ;;
  esac
done
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then echo "--runs needs a positive whole number" >&2; exit 2; fi
[ -x "$tool" ] || { echo "no report tool at $tool (build it: ./run.sh or cmake --build build/release --target match-report)" >&2; exit 1; }
for _ in $(seq "$runs"); do
  "$tool" "$description" | sed -n 's/.*"computeMs": *\([0-9.eE+-]*\).*/\1/p'
done | sort -g | awk '{ v[NR] = $1 } END {
  if (NR == 0) { print "no computeMs in the reports" > "/dev/stderr"; exit 1 }
  printf "runs %d  median %.3f ms  min %.3f ms  max %.3f ms\n", NR, v[int((NR + 1) / 2)], v[1], v[NR] }'
