# What scripts/test.sh and scripts/fuzz.sh share about the fuzz targets (sourced, not run): their
# build folder, building them, and the environment they run in. Run from the top of the tree.

FUZZ=build/fuzz
ALVOS_FUZZ=(cartao modelo dados)

# Builds the fuzz targets with clang, instrumented for coverage, in a build folder of their own.
constroi_fuzz() {
  CXX=clang++ cmake -S . -B "$FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESTREL_FUZZ=ON \
    -DVESTREL_TESTS=OFF -DVESTREL_BENCH=OFF >/dev/null
  cmake --build "$FUZZ" --target "${ALVOS_FUZZ[@]/#/fuzz_}"
}

# Runs a fuzz target with the rest of the arguments. The toolkit's hash seed and the address layout
# are fixed: the fuzzer learns from the values the code compares, pointers among them, so with
# either left random two runs of the same seed part ways. Sanitizer options as in scripts/test.sh.
roda_fuzz() {
  local alvo=$1
  shift
  QT_HASH_SEED=0 QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 \
    LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    setarch "$(uname -m)" -R "./$FUZZ/tests/fuzz/fuzz_$alvo" "$@"
}

# The committed seeds of a target, in name order, as libFuzzer's -seed_inputs list wants them
# (a folder would be read in the file system's order, which differs from machine to machine).
sementes_fuzz() {
  local alvo=$1
  find "$PWD/tests/fuzz/sementes/$alvo" -maxdepth 1 -type f | LC_ALL=C sort | paste -sd, -
}

# The reading of printed barcodes (scripts/fuzz.sh leitura): the test program that prints generated
# layouts and reads them back, in the test build, and running it with the rest of the arguments
# offscreen in a throw-away home and temporary folder, sanitizer options as in scripts/test.sh.
TESTES_LEITURA=build/asan
constroi_leitura() {
  cmake -S . -B "$TESTES_LEITURA" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESTREL_SANITIZE=ON -DVESTREL_BENCH=ON \
    >/dev/null
  cmake --build "$TESTES_LEITURA" --target test_designer
}
roda_leitura() {
  local casa
  casa=$(mktemp -d)
  mkdir -p "$casa"/{home,config,data,cache,tmp,runtime}
  chmod 700 "$casa/runtime"
  HOME="$casa/home" XDG_CONFIG_HOME="$casa/config" XDG_DATA_HOME="$casa/data" XDG_CACHE_HOME="$casa/cache" \
    XDG_RUNTIME_DIR="$casa/runtime" TMPDIR="$casa/tmp" QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 \
    LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "./$TESTES_LEITURA/tests/test_designer" "$@"
  local r=$?
  rm -rf "$casa"
  return $r
}
