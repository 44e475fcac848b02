#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts Vestrel (arguments passed through).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESTREL_TESTS=OFF -DVESTREL_BENCH=OFF >/dev/null
cmake --build build/release --target Vestrel vcb_ImpExpDados
exec ./build/release/app/Vestrel "$@"
