#!/usr/bin/env bash
# Explores with the fuzz targets: random seeds and long runs, unlike the fixed, repeatable run of
# scripts/test.sh.
#
#   scripts/fuzz.sh [TARGET] [SECONDS]
#
# TARGET is cartao (the card file reader and writer), modelo (the paper-model reader and writer),
# dados (the reading of separated text files) or todos (the default: the three side by side);
# SECONDS is how long each target runs (600 by default). Each target grows its own corpus in
# build/fuzz/corpus/TARGET, starting from the committed seeds and kept from one exploration to the
# next. An input that breaks a target is written to build/fuzz/achados/DATE-TARGET/ with
# repetir.sh, the exact command that runs it again. Mend the fault, then commit the input with
# the fix in tests/fuzz/sementes/TARGET/ (a name that says what it broke): from then on the fixed
# fuzz run and the corpus test (SementesFuzz) check it on every run.
#
# TARGET leitura explores the reading of printed barcodes: the reading test of generated layouts
# (Sementes/LeituraGerada, tests/designer/test_leitura_gerada.cpp) from random seed bases, in
# VESTREL_LEITURA_PROCESSOS processes side by side (2 by default), until SECONDS are up. Each
# layout that does not read is written as a line to build/fuzz/achados/DATE-leitura/leiautes.txt,
# what failed in it to falhas.txt, its PDF files to arquivos/, and repetir.sh reads them again.
# Until it is mended, keep its line (with a comment that says what failed) in
# tests/fuzz/sementes/leitura/abertos.txt, which no test run reads; once it reads, move the line
# with the fix to tests/fuzz/sementes/leitura/leiautes.txt: every test run reads it from then on
# (Achados/LeituraAchada).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz_comum.sh

escolha=${1:-todos}
segundos=${2:-600}
case "$escolha" in
  todos) alvos=("${ALVOS_FUZZ[@]}") ;;
  cartao | modelo | dados | leitura) alvos=("$escolha") ;;
  *) echo "uso: scripts/fuzz.sh [cartao|modelo|dados|leitura|todos] [SEGUNDOS]" >&2; exit 2 ;;
esac
[[ "$segundos" =~ ^[1-9][0-9]*$ ]] || { echo "SEGUNDOS: um número inteiro positivo" >&2; exit 2; }
processos=${VESTREL_LEITURA_PROCESSOS:-2}
[[ "$processos" =~ ^[1-9][0-9]*$ ]] || { echo "VESTREL_LEITURA_PROCESSOS: um número inteiro positivo" >&2; exit 2; }

./scripts/deps.sh
if [ "$escolha" = leitura ]; then
  constroi_leitura
else
  constroi_fuzz
fi

# The readers that take a file write it to a scratch folder of their own.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
quando=$(date +%Y%m%d-%H%M%S)

explora() {
  local alvo=$1 corpus="$FUZZ/corpus/$1" achados="$FUZZ/achados/$quando-$1"
  mkdir -p "$corpus" "$achados"
  cp -n tests/fuzz/sementes/"$alvo"/* "$corpus"/
  # -seed=0: libFuzzer draws the seed and prints it in the log.
  TMPDIR="$scratch" roda_fuzz "$alvo" -seed=0 -max_total_time="$segundos" -max_len=8192 -timeout=30 \
    -print_final_stats=1 -artifact_prefix="$PWD/$achados/" "$corpus" >"$achados/fuzz.log" 2>&1 || true
  local falhas=()
  for f in "$achados"/{crash,leak,timeout,oom,slow-unit}-*; do
    [ -f "$f" ] && falhas+=("$f")
  done
  if [ ${#falhas[@]} -eq 0 ] && ! grep -q "^Done [0-9]* runs" "$achados/fuzz.log"; then
    echo "fuzz_$alvo: stopped without finishing; see $achados/fuzz.log"
    return 1
  fi
  if [ ${#falhas[@]} -eq 0 ]; then
    echo "fuzz_$alvo: nothing found in $segundos s ($(grep -o 'Seed: [0-9]*' "$achados/fuzz.log" | head -1)," \
      "$(grep -o '^Done [0-9]* runs' "$achados/fuzz.log"))"
    rm -rf "$achados"
    return 0
  fi
  {
    echo "#!/usr/bin/env bash"
    echo "# Runs the inputs fuzz_$alvo found on $quando again (from the top of the tree)."
    echo "set -e"
    echo "# The exploration that found them: $(grep -o 'Seed: [0-9]*' "$achados/fuzz.log" | head -1)," \
      "-max_total_time=$segundos, from the corpus of build/fuzz/corpus/$alvo as it then was."
    echo "cd \"\$(dirname \"\$0\")/../../../..\""
    echo "source scripts/fuzz_comum.sh"
    for f in "${falhas[@]}"; do
      echo "roda_fuzz $alvo '$f'"
    done
  } >"$achados/repetir.sh"
  chmod +x "$achados/repetir.sh"
  echo "fuzz_$alvo: found ${#falhas[@]} failing input(s) in $achados; run them again with $achados/repetir.sh"
  grep -m1 -E "property broken|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error" "$achados/fuzz.log" || true
  return 1
}

# One process of the reading exploration: seed bases drawn at random until the time is up, each
# run reading the layouts of the fixed run's count from its base.
explora_leitura_processo() {
  local n=$1 achados=$2 fim=$3 base log
  while [ "$(date +%s)" -lt "$fim" ]; do
    base=$(od -An -N6 -tu8 /dev/urandom | tr -d ' ')
    log="$achados/processo$n.log"
    VESTREL_LEITURA_SEMENTE=$base VESTREL_LEITURA_GUARDA="$PWD/$achados/arquivos" \
      roda_leitura --gtest_filter='Sementes/LeituraGerada.*' >"$log" 2>&1 || true
    local lidos falhos
    lidos=$(grep -c '^\[       OK \]' "$log" || true)
    falhos=$(grep -c '^\[  FAILED  \] Sementes.* ms)$' "$log" || true)
    echo "base $base: $((lidos + falhos)) leiautes, $falhos com falha" >>"$achados/sementes.txt"
    if [ "$falhos" -gt 0 ] || [ "$lidos" -eq 0 ]; then
      cat "$log" >>"$achados/falhas.txt"
      grep -o 'leiaute que não lê: .*' "$log" | sed 's/^leiaute que não lê: //' >>"$achados/leiautes.txt" || true
    fi
  done
}

explora_leitura() {
  local achados="$FUZZ/achados/$quando-leitura" fim=$(($(date +%s) + segundos)) pids=() p
  mkdir -p "$achados"
  for ((p = 1; p <= processos; p++)); do
    explora_leitura_processo "$p" "$achados" "$fim" &
    pids+=("$!")
  done
  for p in "${pids[@]}"; do wait "$p"; done
  local bases lidos
  bases=$(wc -l <"$achados/sementes.txt")
  lidos=$(awk '{s += $3} END {print s + 0}' "$achados/sementes.txt")
  if [ ! -s "$achados/leiautes.txt" ] && [ ! -s "$achados/falhas.txt" ]; then
    echo "leitura: every code read in $lidos layouts from $bases random seed bases in $segundos s"
    rm -rf "$achados"
    return 0
  fi
  {
    echo "#!/usr/bin/env bash"
    echo "# Prints and reads again the layouts whose codes did not read in the exploration of $quando"
    echo "# (from the top of the tree). The seed bases tried are in sementes.txt, the failures in falhas.txt."
    echo "set -e"
    echo "cd \"\$(dirname \"\$0\")/../../../..\""
    echo "source scripts/fuzz_comum.sh"
    echo "VESTREL_LEITURA_LEIAUTES=\"\$PWD/$achados/leiautes.txt\" roda_leitura --gtest_filter='Achados/LeituraAchada.*'"
  } >"$achados/repetir.sh"
  chmod +x "$achados/repetir.sh"
  echo "leitura: $(grep -c . "$achados/leiautes.txt" 2>/dev/null || echo 0) layout(s) that do not read among $lidos" \
    "in $achados (leiautes.txt, falhas.txt); read them again with $achados/repetir.sh"
  return 1
}

if [ "$escolha" = leitura ]; then
  explora_leitura
  exit $?
fi

pids=()
for alvo in "${alvos[@]}"; do
  explora "$alvo" &
  pids+=("$!")
done
falhou=0
for p in "${pids[@]}"; do
  wait "$p" || falhou=1
done
exit "$falhou"
