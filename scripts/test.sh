#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan and runs every test
# offscreen, with a throw-away home, settings, data and temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

BUILD=build/asan
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESTREL_SANITIZE=ON -DVESTREL_BENCH=ON >/dev/null
cmake --build "$BUILD"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"/{home,config,data,cache,tmp,runtime}
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
