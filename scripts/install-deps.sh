#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the start need, and only
# those that are missing, so a prepared machine goes through in a second.
set -euo pipefail

PACKAGES=(
    build-essential cmake pkg-config clang libclang-rt-14-dev clang-format
    libsdl2-dev libx11-dev libxtst-dev libfreetype-dev libfontconfig-dev fonts-liberation
    libjpeg62-turbo-dev libpugixml-dev nettle-dev libpng-dev libdbus-1-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    librsvg2-bin desktop-file-utils appstream
    xvfb xauth x11-utils x11-apps netpbm xdotool xclip openbox trayer
    dbus haskell-status-notifier-item-utils
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
