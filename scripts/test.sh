#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer (leak checking on) and UBSan, and runs,
# offscreen with a throw-away home, settings, data and temporary folder (this one with a path of 150
# characters), after a check that every tracked source is formatted as .clang-format wants and
# that every #include of the product is one the layer table allows:
#   1. the fuzz targets of the card and paper-model readers and of the import's text reading,
#      a fixed run from their committed seed corpus, side by side with
#   2. every test on its own (ctest);
#   3. each test program once more, its tests in a shuffled order, in four shards of one process each,
#      each with a time limit (the layouts the reading exploration stored are read in 2 only);
#   4. each benchmark once on a small fraction of its data, so a broken benchmark fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

# 0. Formatting first, as it needs no build: every tracked source as .clang-format wants it.
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror; then
  echo "formatting: the places above differ from .clang-format (clang-format -i FILE mends a file)"
  exit 1
fi
raiz=$PWD
source scripts/fuzz_comum.sh

BUILD=build/asan
# The tests' build is compiled by clang, with the same sanitizers: it compiles this tree in about
# half of gcc's time (gcc builds the program itself, scripts/run.sh). A build folder first made by
# gcc is configured afresh (cmake, left to drop its cache itself, would drop these settings too).
# Its debugging information is the line tables, all a sanitizer's report needs to name file and
# line of each frame.
if [ -f "$BUILD/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' "$BUILD/CMakeCache.txt"; then
  rm "$BUILD/CMakeCache.txt"
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DVESTREL_SANITIZE=ON -DVESTREL_BENCH=ON >/dev/null
# Layering, before the rest is built: every #include of every source of the product, in git or not,
# resolved to the folder or Qt module it names and held to the one table of scripts/camadas/
# Tabela_Camadas.cpp; and no cycle among the product's folders. It prints file, line and rule.
cmake --build "$BUILD" --target verifica_camadas
"$BUILD"/verifica_camadas .
cmake --build "$BUILD"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"/{home,config,data,cache,tmp,runtime,logs}
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
# The temporary folder has a path of 150 characters, so no test passes only because the paths it
# makes under it are short.
tmp="$scratch/tmp"
if [ "${#tmp}" -lt 149 ]; then
  longo=$(printf 'pasta-temporaria-%.0s' {1..10})
  tmp="$tmp/${longo:0:$((149 - ${#tmp}))}"
fi
mkdir -p "$tmp"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$tmp"
export QT_QPA_PLATFORM=offscreen
# What the toolkit and the font libraries keep until exit is listed in scripts/lsan.supp.
# intercept_tls_get_addr=0: the sanitizer runtime of these compilers can misread a thread-local
# block that happens to start at a certain offset and then crash in the leak checker at exit, after
# the tests passed (a fault of the runtime, fixed in later versions).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export LSAN_OPTIONS="suppressions=$raiz/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# 1. Fuzzing, the same run on every machine: each target starts from the committed corpus (every
# input that ever failed is in it) with a fixed seed and a fixed number of runs, about half a
# minute of one core each; the three run side by side, and beside the tests (2), which take every
# core for longer. Exploring with random seeds is scripts/fuzz.sh. New inputs land in the scratch
# folder, never in the tree; a failing input is kept in build/fuzz/falhas.
declare -A rodadas=([cartao]=25000 [modelo]=330000 [dados]=12000)
constroi_fuzz
mkdir -p "$scratch/fuzz/falhas"
pids=()
for alvo in "${ALVOS_FUZZ[@]}"; do
  mkdir -p "$scratch/fuzz/$alvo"
  sementes_fuzz "$alvo" >"$scratch/fuzz/$alvo.sementes"
  roda_fuzz "$alvo" -seed=1 -runs="${rodadas[$alvo]}" -max_len=8192 -timeout=120 -reload=0 \
    -print_final_stats=0 -seed_inputs=@"$scratch/fuzz/$alvo.sementes" \
    -artifact_prefix="$scratch/fuzz/falhas/$alvo-" "$scratch/fuzz/$alvo" 2>"$scratch/logs/fuzz_$alvo.log" &
  pids+=("$!:$alvo")
done

# 2. Every test on its own, while the fuzz runs go on; then the fuzz runs' verdicts.
falhou=0
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" || falhou=1
echo "every test on its own: done at ${SECONDS} s of this run"
for p in "${pids[@]}"; do
  alvo=${p#*:}
  if wait "${p%%:*}"; then
    echo "fuzz_$alvo: no fault in ${rodadas[$alvo]} runs from seed 1" \
      "($(grep -o 'cov: [0-9]* ft: [0-9]* corp: [^ ]*' "$scratch/logs/fuzz_$alvo.log" | tail -1))"
  else
    tail -40 "$scratch/logs/fuzz_$alvo.log"
    echo "fuzz_$alvo: fault; the input is in $FUZZ/falhas (mend the fault, then commit the input" \
      "with the fix in tests/fuzz/sementes/$alvo)"
    falhou=1
  fi
done
if [ "$falhou" -ne 0 ]; then
  mkdir -p "$FUZZ/falhas"
  cp "$scratch/fuzz/falhas"/* "$FUZZ/falhas"/ 2>/dev/null || true
  exit 1
fi

# 3. Each test program once more, its tests shuffled, in four shares of its tests (gtest's shards),
# each share in one process of its own, as many at a time as there are cores, the biggest programs
# first, the layering check's second (one of its tests takes some 45 s: started last, it ended the
# step alone); the seed is printed to repeat a run. The order comes from the commit, so a commit gives the
# same verdict on every run and machine, and each new commit tries another order. Shared, the
# longest program (the printed codes read back) no longer holds up the run.
# The layouts the reading exploration stored (Achados/, some fifty) are read in 2 and not again
# here: each runs the one test body of the generated layouts over a layout of its own, and that body
# still runs here, shuffled with the rest, over the fixed seed's layouts (Sementes/). Read twice,
# they took nearly a third of this step's processor time.
# Each shard has a time limit of 40 minutes, far above what one takes (the longest, a shard of
# test_designer, took under 5 on 8 cores at a load of 21; a 2-core machine as loaded may take three
# times that): a shard still running then (a test waiting for ever) is stopped, and the test it was
# in is named.
limite_parte=2400
# The test a shard's log shows started and not ended.
teste_em_curso() {
  awk '/^\[ RUN      \]/ { t = $NF } /^\[       OK \]|^\[  FAILED  \]|^\[  SKIPPED \]/ { t = "" }
       END { print (t == "" ? "none (it was between tests)" : t) }' "$1"
}
commit=$(git rev-parse --short=7 HEAD 2>/dev/null || echo 1)
semente=$((16#$commit % 100000 + 1))
partes=4
echo "shuffled runs: --gtest_shuffle --gtest_random_seed=$semente, each program in $partes shards"
nomes=()
while IFS= read -r programa; do
  [ -f "$programa" ] && [ -x "$programa" ] || continue
  for ((parte = 0; parte < partes; parte++)); do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do sleep 1; done
    nome="$(basename "$programa").$((parte + 1))de$partes"
    (
      set +e
      GTEST_TOTAL_SHARDS=$partes GTEST_SHARD_INDEX=$parte timeout -k 60 "$limite_parte" \
        "$programa" --gtest_shuffle --gtest_random_seed="$semente" --gtest_filter='-Achados/*' \
        >"$scratch/logs/$nome.log" 2>&1
      echo $? >"$scratch/logs/$nome.rc"
    ) &
    nomes+=("$nome")
  done
done < <(ls -S "$BUILD"/tests/test_* | awk -v c="$BUILD/tests/test_camadas" \
  '$0 != c { print } NR == 1 { print c }')
wait
falhou=0
for nome in "${nomes[@]}"; do
  rc=$(cat "$scratch/logs/$nome.rc")
  if [ "$rc" != 0 ]; then
    if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then
      echo "$nome (shard of a test program) was stopped at its limit of $limite_parte s, in the test" \
        "$(teste_em_curso "$scratch/logs/$nome.log")"
    else
      echo "$nome (shard of a test program) failed when its tests ran shuffled in one process:"
    fi
    # Without the lines of each test's start and passing end, as gtest's brief output.
    grep -v -e '^\[ RUN      \]' -e '^\[       OK \]' "$scratch/logs/$nome.log" | tail -60
    falhou=1
  fi
done
[ "$falhou" -eq 0 ] || exit 1
echo "shuffled runs: every test program passed, at ${SECONDS} s of this run"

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
echo "benchmarks: each ran once; the whole run took ${SECONDS} s"
