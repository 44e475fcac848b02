#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer (leak checking on) and UBSan, and runs,
# offscreen with a throw-away home, settings, data and temporary folder:
#   1. the fuzz targets of the card and paper-model readers and of the import's text reading,
#      from their committed seed corpus;
#   2. every test on its own (ctest);
#   3. each test program once more, all its tests in one process in a shuffled order;
#   4. each benchmark once on a small fraction of its data, so a broken benchmark fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
raiz=$PWD

BUILD=build/asan
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESTREL_SANITIZE=ON -DVESTREL_BENCH=ON >/dev/null
cmake --build "$BUILD"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"/{home,config,data,cache,tmp,runtime,logs}
chmod 700 "$scratch/runtime"
# Tests that drop to an ordinary user (as root) must be able to reach their temporary folder.
chmod 755 "$scratch" "$scratch/tmp"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp"
export QT_QPA_PLATFORM=offscreen
# What the toolkit and the font libraries keep until exit is listed in scripts/lsan.supp.
# intercept_tls_get_addr=0: this compiler's sanitizer runtime can misread a thread-local block
# that happens to start at a certain offset and then crash in the leak checker at exit, after the
# tests passed (a fault of the runtime, fixed in later compilers).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export LSAN_OPTIONS="suppressions=$raiz/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# 1. Fuzzing. The corpus is copied into the scratch folder (new inputs never land in the
# tree); a crash file is written there too and kept in build/fuzz/falhas for a second look.
FUZZ=build/fuzz
CXX=clang++ cmake -S . -B "$FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESTREL_FUZZ=ON \
  -DVESTREL_TESTS=OFF -DVESTREL_BENCH=OFF >/dev/null
cmake --build "$FUZZ" --target fuzz_cartao fuzz_modelo fuzz_dados
for alvo in cartao modelo dados; do
  corpus="$scratch/fuzz/$alvo"
  mkdir -p "$corpus" "$scratch/fuzz/falhas"
  cp tests/fuzz/sementes/"$alvo"/* "$corpus"/
  if ! "./$FUZZ/tests/fuzz/fuzz_$alvo" -max_total_time=30 -max_len=8192 -print_final_stats=0 \
      -artifact_prefix="$scratch/fuzz/falhas/$alvo-" "$corpus" 2>"$scratch/logs/fuzz_$alvo.log"; then
    tail -40 "$scratch/logs/fuzz_$alvo.log"
    mkdir -p "$FUZZ/falhas"
    cp "$scratch/fuzz/falhas"/* "$FUZZ/falhas"/ 2>/dev/null || true
    echo "fuzz_$alvo: fault; the input is in $FUZZ/falhas"
    exit 1
  fi
  echo "fuzz_$alvo: no fault in 30 s"
done

# 2. Every test on its own.
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"

# 3. Each test program in one process, its tests shuffled; the seed is printed to repeat a run.
semente=$((RANDOM % 100000 + 1))
echo "shuffled runs: --gtest_shuffle --gtest_random_seed=$semente"
pids=()
for programa in "$BUILD"/tests/test_*; do
  [ -f "$programa" ] && [ -x "$programa" ] || continue
  nome=$(basename "$programa")
  "$programa" --gtest_shuffle --gtest_random_seed="$semente" --gtest_brief=1 \
    >"$scratch/logs/$nome.log" 2>&1 &
  pids+=("$!:$nome")
done
falhou=0
for p in "${pids[@]}"; do
  if ! wait "${p%%:*}"; then
    echo "${p#*:} failed when its tests ran shuffled in one process:"
    tail -60 "$scratch/logs/${p#*:}.log"
    falhou=1
  fi
done
[ "$falhou" -eq 0 ] || exit 1
echo "shuffled runs: every test program passed"

# 4. Each benchmark once, small, side by side; an error a benchmark reports fails it too.
export VESTREL_BENCH_SMOKE=1
pids=()
for programa in "$BUILD"/bench/bench_*; do
  [ -f "$programa" ] && [ -x "$programa" ] || continue
  nome=$(basename "$programa")
  "$programa" --benchmark_min_time=0.001 >"$scratch/logs/$nome.log" 2>&1 &
  pids+=("$!:$nome")
done
for p in "${pids[@]}"; do
  nome=${p#*:}
  if ! wait "${p%%:*}" || grep -q "ERROR OCCURRED" "$scratch/logs/$nome.log"; then
    echo "$nome failed:"
    tail -40 "$scratch/logs/$nome.log"
    falhou=1
  fi
done
[ "$falhou" -eq 0 ] || exit 1
echo "benchmarks: each ran once"
