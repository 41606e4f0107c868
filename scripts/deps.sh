#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing; `apt-get update` runs at most
# once and only when something has to be installed. Sourced by test.sh and run.sh.
PACKAGES=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libluajit-5.1-dev lua-lpeg-dev lua-socket-dev
  nlohmann-json3-dev zlib1g-dev liblzma-dev
  libcurl4-openssl-dev libssl-dev libzip-dev libpng-dev libcairo2-dev
  gzip xz-utils ccache clang-format
)

install_missing_packages() {
  local missing=()
  local p
  for p in "${PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
