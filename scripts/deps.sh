#!/usr/bin/env bash
# Installs the Debian packages the build needs (and, with --test, those the tests need).
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-multimedia-dev libqt6sql6-sqlite libqt6sql6-psql libsodium-dev libsqlite3-dev libgl-dev)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(googletest libgtest-dev postgresql poppler-utils fonts-dejavu-core clang-format)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  apt_get=(apt-get)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  apt_get=(sudo apt-get)
else
  echo "Missing packages. Run this once, then try again:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" update -qq
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
