#!/usr/bin/env bash
# Makes sure the Debian packages the project builds with are installed, and those named as
# arguments (the browser build's).
# As root it installs what is missing; otherwise it prints the one apt-get line to run and fails.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libstb-dev libdeflate-dev
  fonts-dejavu-core librsvg2-bin optipng python3
  "$@"
)
# The fuzz targets (scripts/fuzz.sh) need clang and its libFuzzer runtime.
if [ "${FUZZ:-0}" = 1 ]; then PACKAGES+=(clang libclang-rt-14-dev); fi
# scripts/format.sh needs clang-format.
if [ "${FORMAT:-0}" = 1 ]; then PACKAGES+=(clang-format); fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
