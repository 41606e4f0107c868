#!/usr/bin/env bash
# Checks every tracked C++ file (*.cpp, *.h) against the root .clang-format without changing any;
# clang-format names each file and line that differs. The exit code is 1 when one does.
#   scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -P 4 -n 100 clang-format --dry-run --Werror || exit 1
