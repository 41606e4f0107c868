#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing; `apt-get update` runs at most
# once and only when something has to be installed. Sourced by test.sh, run.sh and fuzz/run.sh.
PACKAGES=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libluajit-5.1-dev lua-lpeg-dev lua-socket-dev
  nlohmann-json3-dev zlib1g-dev liblzma-dev
  libcurl4-openssl-dev libssl-dev libzip-dev libpng-dev libcairo2-dev
  gzip xz-utils ccache clang-format
  libprotobuf-dev protobuf-compiler
  fonts-dejavu-core fonts-wqy-microhei libfreetype-dev libfontconfig-dev
)
# clang with libFuzzer, for the fuzz build (fuzz/run.sh, and through it .ci/run).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

install_missing_packages() {
  local missing=()
  local p
  for p in "${PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  # The package manager's own output goes to a log; another apt run (test.sh and run.sh side by
  # side, or the machine's own updates) is waited for instead of failing on its lock.
  mkdir -p build
  local log="$PWD/build/deps.log"
  echo "installing: ${missing[*]} (log: $log)"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  local wait=(-o DPkg::Lock::Timeout=900)
  local try
  (
    for try in 1 2 3 4 5 6; do
      $sudo apt-get "${wait[@]}" update -qq && break
      [ "$try" -eq 6 ] && exit 1
      echo "apt-get update failed (try $try); waiting 20 s for the package lists' lock"
      sleep 20
    done
    DEBIAN_FRONTEND=noninteractive $sudo apt-get "${wait[@]}" install -y -qq \
      --no-install-recommends "${missing[@]}"
  ) >"$log" 2>&1 || {
    echo "installing the packages failed; the package manager's output is in $log" >&2
    return 1
  }
}
