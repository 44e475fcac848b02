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
# Tests that drop to an ordinary user (as root) must be able to reach their temporary folder.
chmod 755 "$scratch" "$scratch/tmp"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The card and paper-model readers take outside files: fuzz them briefly when clang is here.
if command -v clang++ >/dev/null 2>&1; then
  CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESTREL_FUZZ=ON \
    -DVESTREL_TESTS=OFF -DVESTREL_BENCH=OFF >/dev/null
  cmake --build build/fuzz --target fuzz_cartao
  mkdir -p "$scratch/fuzz"
  ASAN_OPTIONS=detect_leaks=0 ./build/fuzz/tests/fuzz/fuzz_cartao -max_total_time=30 -max_len=4096 \
    -print_final_stats=0 "$scratch/fuzz" 2>"$scratch/fuzz.log" || { tail -40 "$scratch/fuzz.log"; exit 1; }
  echo "fuzz_cartao: no fault in 30 s"
  # The import's reading of separated text files: decoding, lines, columns and field conversion.
  cmake --build build/fuzz --target fuzz_dados
  mkdir -p "$scratch/fuzz_dados"
  printf '\001Ana Maria;F;12/05/1980;"Ana" <ana@x.com>\r\nJos\351;M;1980-05-12;\r\n' >"$scratch/fuzz_dados/semente"
  ASAN_OPTIONS=detect_leaks=0 ./build/fuzz/tests/fuzz/fuzz_dados -max_total_time=20 -max_len=4096 \
    -print_final_stats=0 "$scratch/fuzz_dados" 2>"$scratch/fuzz_dados.log" || { tail -40 "$scratch/fuzz_dados.log"; exit 1; }
  echo "fuzz_dados: no fault in 20 s"
else
  echo "fuzz_cartao, fuzz_dados: skipped (no clang)"
fi

ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"

# Every test program once more as one process with its tests in a random order (the programs
# side by side): a test that leans on what another left behind (settings, program-wide values)
# fails here.
pids=()
for programa in "$BUILD"/tests/test_*; do
  [ -f "$programa" ] && [ -x "$programa" ] || continue
  nome=$(basename "$programa")
  semente=$(( RANDOM % 10000 + 1 ))
  ( "$programa" --gtest_shuffle --gtest_random_seed="$semente" --gtest_brief=1 >"$scratch/$nome.shuffle" 2>&1 \
      && echo "$nome: shuffled run passed (seed $semente)" \
      || { tail -60 "$scratch/$nome.shuffle"; echo "$nome: shuffled run failed (seed $semente)"; exit 1; } ) &
  pids+=($!)
done
falhou=0
for p in "${pids[@]}"; do wait "$p" || falhou=1; done
exit $falhou
