#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-image-formats-plugins libgl-dev
  libsqlcipher-dev sqlcipher libssl-dev libdeflate-dev libjpeg62-turbo-dev
  fonts-liberation2 fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils ghostscript zbar-tools zxing-cpp-tools xvfb xauth
  clang clang-format qt6-translations-l10n
  # The accessibility bus, for the tests that read the windows as a screen reader does.
  dbus dbus-x11 at-spi2-core libatspi2.0-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

# On a machine that has just booted, the system's own package updates may still hold the package
# manager's locks: wait for them, up to ESPERA seconds, instead of giving up at once.
ESPERA=300
TRAVAS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)

# True while a program holds one of those locks (apt and dpkg take them with fcntl, and
# /proc/locks lists such locks by the file's inode).
trava_ocupada() {
  local arquivo inode
  for arquivo in "${TRAVAS[@]}"; do
    inode=$(stat -c %i "$arquivo" 2>/dev/null) || continue
    if grep -q ":$inode " /proc/locks 2>/dev/null; then
      return 0
    fi
  done
  return 1
}

avisou=0
espera_travas() {
  local fim=$((SECONDS + ESPERA))
  while trava_ocupada && [ "$SECONDS" -lt "$fim" ]; do
    if [ "$avisou" -eq 0 ]; then
      echo "Outro programa está usando o gerenciador de pacotes; aguardando que ele termine (até $((ESPERA / 60)) minutos)..."
      avisou=1
    fi
    sleep 2
  done
}

# apt-get once the locks are free. apt itself waits for dpkg's locks taken meanwhile
# (DPkg::Lock::Timeout), but "apt-get update" does not wait for the package lists' lock, which
# another update holds: a run that failed while a lock is held is tried again, within ESPERA.
apt_get() {
  local fim=$((SECONDS + ESPERA)) rc
  while :; do
    espera_travas
    rc=0
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o "DPkg::Lock::Timeout=$ESPERA" "$@" || rc=$?
    if [ "$rc" -eq 0 ] || ! trava_ocupada || [ "$SECONDS" -ge "$fim" ]; then
      return "$rc"
    fi
  done
}

echo "Instalando pacotes que faltam: ${missing[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
