#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing, then configures and builds.
# Sourced by ./test and ./run. Honours RUGBY_SANITIZE=1 and RUGBY_WERROR=1.
set -euo pipefail

RUGBY_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
                libbullet-dev nlohmann-json3-dev libstb-dev
                libsdl2-dev libepoxy-dev xvfb libgl1-mesa-dri libglx-mesa0 libegl-mesa0
                libimgui-dev fonts-dejavu-core libsqlite3-dev mono-runtime mono-mcs
                clang libclang-rt-14-dev libtinygltf-dev parallel)

rugby_install_missing() {
  local missing=()
  local p
  for p in "${RUGBY_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# rugby_build [TARGET...]: every target, or only those named (./run needs the two programs only).
rugby_build() {
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  local sanitize="${RUGBY_SANITIZE:-0}" werror="${RUGBY_WERROR:-0}"
  local kind="release"
  [ "$sanitize" = "1" ] && kind="sanitize"
  RUGBY_BUILD_DIR="${RUGBY_BUILD_DIR:-$root/build/$kind}"
  local type=RelWithDebInfo
  [ "$sanitize" = "1" ] && type=Debug
  # Line tables are enough for sanitizer stack traces and profiles, and keep the builds small on
  # disk and quick to compile (the optimised build took 12 GB with full debug information).
  # A unity build compiles each library's sources in batches of eight, reading the headers they
  # share once a batch: half the compiler's time of a build that is only built once. -O3 plays a
  # match in about 6% less time than -O2 (the same match: no floating-point licence is taken).
  cmake -S "$root" -B "$RUGBY_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=$type -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O3 -g1 -DNDEBUG" -DCMAKE_UNITY_BUILD=ON \
    -DRUGBY_SANITIZE=$([ "$sanitize" = "1" ] && echo ON || echo OFF) \
    -DRUGBY_WERROR=$([ "$werror" = "1" ] && echo ON || echo OFF) \
    -DRUGBY_BENCHMARKS=$([ "$sanitize" = "1" ] && echo OFF || echo ON) >/dev/null
  cmake --build "$RUGBY_BUILD_DIR" --parallel "$(nproc)" ${1:+--target "$@"}
  export RUGBY_BUILD_DIR
}
