#!/usr/bin/env bash
# Each test program of the build, its tests shuffled in one process, once for every seed of a range,
# a few processes side by side, each with the time limit of scripts/test.sh's shuffled shards: a
# test that passes only in some orders shows here. Prints one line a run (program, seed, verdict,
# seconds; for a failed run the failed tests, for a run stopped at its limit the test it was in)
# and keeps every log. Run from the repository, after a build (scripts/test.sh or cmake):
#   scripts/embaralhados.sh [-s FIRST-LAST] [-j PROCESSES] [PROGRAM...]
# e.g. scripts/embaralhados.sh -s 1-50 -j 4 test_core test_dialogs
# Programs are named as in build/asan/tests, or $BUILD/tests (default: every one); test_designer runs without the
# stored reading layouts (Achados/), as in scripts/test.sh's shuffled runs.
set -uo pipefail
cd "$(dirname "$0")/.."
sementes=1-50
processos=4
limite=2400
while getopts "s:j:" op; do
  case $op in
    s) sementes=$OPTARG ;;
    j) processos=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
BUILD=${BUILD:-build/asan}  # another copy of the build may be named, so that rebuilding does not change a sweep under way
programas=("$@")
if [ ${#programas[@]} -eq 0 ]; then
  for p in "$BUILD"/tests/test_*; do
    [ -f "$p" ] && [ -x "$p" ] && programas+=("$(basename "$p")")
  done
fi

# The environment of scripts/test.sh: offscreen, a throw-away home, settings, data and temporary folder.
raiz=$PWD
scratch=$(mktemp -d)
mkdir -p "$scratch"/{home,config,data,cache,tmp,runtime,logs}
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export LSAN_OPTIONS="suppressions=$raiz/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "logs in $scratch/logs"

roda() {
  local programa=$1 semente=$2 log="$scratch/logs/$1.$2.log" inicio=$SECONDS rc
  timeout -k 60 "$limite" "$BUILD/tests/$programa" --gtest_shuffle --gtest_random_seed="$semente" \
    --gtest_filter='-Achados/*' >"$log" 2>&1
  rc=$?
  local linha="$programa seed $semente: rc $rc, $((SECONDS - inicio)) s"
  if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then
    linha+=", stopped at the limit in $(awk '/^\[ RUN      \]/ { t = $NF }
      /^\[       OK \]|^\[  FAILED  \]|^\[  SKIPPED \]/ { t = "" } END { print (t == "" ? "none" : t) }' "$log")"
  elif [ "$rc" != 0 ]; then
    linha+=", failed: $(grep -o '^\[  FAILED  \] [^ ]*' "$log" | awk '{ print $NF }' | sort -u | tr '\n' ' ')"
    linha+="; left state behind: $(grep -o '^[^ ]* left process-wide state behind' "$log" | awk '{ print $1 }' | tr '\n' ' ')"
    linha+="; log $log"
  fi
  echo "$linha"
  [ "$rc" = 0 ] || echo "$linha" >>"$scratch/falhas"
}

for ((s = ${sementes%-*}; s <= ${sementes#*-}; s++)); do
  for programa in "${programas[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$processos" ]; do
      wait -n
    done
    roda "$programa" "$s" &
  done
done
wait
if [ -s "$scratch/falhas" ]; then
  echo "runs that failed:"
  cat "$scratch/falhas"
  exit 1
fi
echo "every run passed"
