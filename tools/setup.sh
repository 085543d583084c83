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

# rugby_build_guided TARGET...: rugby-match and the named targets, optimised as rugby_build does and from a profile
# of headless matches, in build/pgo (or RUGBY_BUILD_DIR). The first build trains: the runner built
# instrumented plays four matches (seeds 11 to 14, two at full length; never seed 1, the
# benchmark's). Later builds reuse that profile, and an object whose source has changed since only
# loses its own; RUGBY_PGO_RETRAIN=1 trains afresh. The guided runner must play a training match
# byte for byte as the instrumented one did, or the build fails.
rugby_build_guided() {
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  RUGBY_BUILD_DIR="${RUGBY_BUILD_DIR:-$root/build/pgo}"
  local dir="$RUGBY_BUILD_DIR" jobs="${PGO_JOBS:-$(nproc)}"
  local profiles="$dir/pgo" check="$dir/pgo-check.json"
  rugby_configure_guided() {
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O3 -g1 -DNDEBUG" -DCMAKE_UNITY_BUILD=ON -DRUGBY_SANITIZE=OFF \
      -DRUGBY_WERROR=OFF -DRUGBY_BENCHMARKS=ON -DRUGBY_PGO="$1" -DRUGBY_PGO_DIR="$profiles" >/dev/null
  }
  if [ "${RUGBY_PGO_RETRAIN:-0}" = "1" ] || [ ! -e "$profiles/trained" ] || [ ! -e "$check" ]; then
    echo "Training the profile-guided build: four headless matches in an instrumented runner" >&2
    rm -rf "$profiles" "$check"  # counts add up across runs: a profile trains afresh
    rugby_configure_guided GENERATE
    cmake --build "$dir" --parallel "$jobs" --target rugby-match
    local pids=() seed
    for seed in 11 12; do "$dir/apps/rugby-match" --seed "$seed" --length 4800 --json >/dev/null 2>&1 & pids+=($!); done
    "$dir/apps/rugby-match" --seed 13 --json --events >"$check.new" 2>/dev/null & pids+=($!)
    "$dir/apps/rugby-match" --seed 14 --json >/dev/null 2>&1 & pids+=($!)
    local pid
    for pid in "${pids[@]}"; do wait "$pid" || { echo "rugby_build_guided: a training match failed" >&2; return 1; }; done
    if ! find "$profiles" -name '*.gcda' -print -quit 2>/dev/null | grep -q .; then
      echo "rugby_build_guided: the training matches wrote no profile into $profiles" >&2
      return 1
    fi
    mv "$check.new" "$check"
    touch "$profiles/trained"
  fi
  rugby_configure_guided USE
  cmake --build "$dir" --parallel "$jobs" --target rugby-match "$@"
  if ! "$dir/apps/rugby-match" --seed 13 --json --events 2>/dev/null | cmp -s - "$check"; then
    echo "rugby_build_guided: the guided rugby-match plays seed 13 differently from the instrumented one" >&2
    return 1
  fi
  export RUGBY_BUILD_DIR
}
