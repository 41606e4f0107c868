#!/usr/bin/env bash
# Compares each library's includes written from the repository root ("<folder>/...") with the
# layer table and prints file:line for every include of a top-level folder the library does not
# stand on (directly or through the libraries it stands on), and for every relative include that
# leaves the library's folder. The exit code is 1 when it printed any.
#   scripts/check-layering.sh [ROOT] [TABLE]     (defaults: the repository, cmake/layers.txt)
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
table=${2:-$root/cmake/layers.txt}

declare -A direct=()
libs=()
while IFS= read -r line; do
  line=${line%%#*}
  [[ "$line" =~ ^[[:space:]]*([A-Za-z0-9_]+):(.*)$ ]] || continue
  libs+=("${BASH_REMATCH[1]}")
  direct[${BASH_REMATCH[1]}]=$(echo ${BASH_REMATCH[2]})
done <"$table"
[ ${#libs[@]} -gt 0 ] || { echo "no libraries in $table" >&2; exit 2; }

# What a library may use: itself and everything reachable through the table.
allowed_of() {
  local -A seen=([$1]=1)
  local todo=("$1") lib dep
  while [ ${#todo[@]} -gt 0 ]; do
    lib=${todo[0]}; todo=("${todo[@]:1}")
    for dep in ${direct[$lib]:-}; do
      [ -n "${seen[$dep]:-}" ] && continue
      seen[$dep]=1; todo+=("$dep")
    done
  done
  echo "${!seen[@]}"
}

found=0
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">]'
for lib in "${libs[@]}"; do
  [ -d "$root/$lib" ] || continue
  allowed=" $(allowed_of "$lib") "
  stands_on=${direct[$lib]:-nothing}
  while IFS= read -r hit; do
    file=${hit%%:*}; rest=${hit#*:}; lineno=${rest%%:*}; text=${rest#*:}
    [[ "$text" =~ $include_re ]] || continue
    path=${BASH_REMATCH[1]}
    rel=${file#"$root"/}
    if [[ "$path" == ../* || "$path" == */../* ]]; then
      target=$(realpath -m "$(dirname "$file")/$path")
      if [[ "$target" != "$root/$lib/"* ]]; then
        echo "$rel:$lineno: $lib: relative include leaves the library's folder: $path"
        found=1
      fi
      continue
    fi
    [[ "$path" == */* ]] || continue
    top=${path%%/*}
    # Only the libraries and the repository's other folders count; <google/...>, "nlohmann/..."
    # and the like are not ours.
    [ -n "${direct[$top]+set}" ] || [ -d "$root/$top" ] || continue
    if [[ "$allowed" != *" $top "* ]]; then
      echo "$rel:$lineno: $lib may not include $top/ (it stands on: $stands_on): $path"
      found=1
    fi
  done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.inl' --include='*.cpp' \
             --include='*.cc' --include='*.c' '^[[:space:]]*#[[:space:]]*include' "$root/$lib" |
           LC_ALL=C sort -t: -k1,1 -k2,2n)
done
exit $found
