#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Vantrel.
set -euo pipefail
cd "$(dirname "$0")/.."

APT_PACKAGES=(
  build-essential cmake pkg-config git
  libgtk-4-dev libwebkitgtk-6.0-dev libsqlite3-dev nlohmann-json3-dev libsodium-dev
  libcpp-httplib-dev libgtest-dev
  nodejs npm
  xvfb openbox xdotool imagemagick x11-utils xdg-utils
  chromium minisign openssl sqlite3 clang-format
  clang libclang-rt-dev llvm
)

missing=()
for p in "${APT_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A machine that already has node from elsewhere does not need Debian's.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs}"); missing=("${missing[@]/npm}")
fi
missing=($(printf '%s\n' "${missing[@]}" | grep -v '^$' || true))
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing system packages: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  echo "Installing front-end packages (npm ci)"
  npm ci --no-audit --no-fund --loglevel=error
fi
