#!/usr/bin/env bash
# Installs everything the project needs to build and test on Debian 12.
# Safe to run again: packages already present are not touched.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache git lld
    juce-modules-source juce-tools fst-dev libconcurrentqueue-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libasound2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev
    libpng-dev libjpeg-dev libflac-dev libvorbis-dev libogg-dev
    xvfb xauth
    python3-mido
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The four Ubuntu faces the editor embeds come from a pinned npm package; the
# build compiles them in from src/resources/fonts. The tarball is checked
# against its published integrity before anything is taken out of it, and a
# checksum stamp of the copied files makes a second run a few file reads.
repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
font_package="@expo-google-fonts/ubuntu@0.4.1"
font_integrity="sha512-dwfRVuLkdFJH/D9iVMYZXDBwbCEKGLfH53AqBMyKhATYBs21iDxkf3NjyjI0MYEHm24mOM7i236idCfyF23Z6Q=="
font_dir="$repo_root/src/resources/fonts"
licence_file="$repo_root/src/resources/licences/UbuntuFontLicence.txt"
font_stamp="$font_dir/.fonts.sha256"

fonts_in_place() {
    [ -f "$font_stamp" ] && [ -f "$licence_file" ] \
        && (cd "$font_dir" && sha256sum --quiet --status -c "$font_stamp" 2>/dev/null)
}

if ! fonts_in_place; then
    if ! command -v npm >/dev/null 2>&1; then
        echo "Installing: npm"
        sudo_cmd=()
        if [ "$(id -u)" -ne 0 ]; then
            sudo_cmd=(sudo)
        fi
        "${sudo_cmd[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends npm
    fi

    cache_dir="${XDG_CACHE_HOME:-$HOME/.cache}/lvqsx2/fonts"
    tarball="$cache_dir/expo-google-fonts-ubuntu-0.4.1.tgz"
    mkdir -p "$cache_dir"

    tarball_integrity() {
        node -e 'const c = require ("crypto"), fs = require ("fs");
                 process.stdout.write ("sha512-" + c.createHash ("sha512").update (fs.readFileSync (process.argv[1])).digest ("base64"));' "$1"
    }

    if [ ! -f "$tarball" ] || [ "$(tarball_integrity "$tarball")" != "$font_integrity" ]; then
        rm -f "$tarball"
        echo "Fetching $font_package"
        (cd "$cache_dir" && npm pack --silent "$font_package" >/dev/null)
    fi

    if [ "$(tarball_integrity "$tarball")" != "$font_integrity" ]; then
        rm -f "$tarball"
        echo "error: $font_package does not match its pinned integrity; nothing was extracted" >&2
        exit 1
    fi

    unpack_dir="$(mktemp -d)"
    tar -xzf "$tarball" -C "$unpack_dir"
    mkdir -p "$font_dir" "$(dirname "$licence_file")"
    cp "$unpack_dir/package/300Light/Ubuntu_300Light.ttf" "$font_dir/UbuntuLight.ttf"
    cp "$unpack_dir/package/400Regular/Ubuntu_400Regular.ttf" "$font_dir/UbuntuRegular.ttf"
    cp "$unpack_dir/package/500Medium/Ubuntu_500Medium.ttf" "$font_dir/UbuntuMedium.ttf"
    cp "$unpack_dir/package/700Bold/Ubuntu_700Bold.ttf" "$font_dir/UbuntuBold.ttf"
    cmp -s "$unpack_dir/package/LICENSE_FONT" "$licence_file" || cp "$unpack_dir/package/LICENSE_FONT" "$licence_file"
    rm -rf "$unpack_dir"
    (cd "$font_dir" && sha256sum UbuntuLight.ttf UbuntuRegular.ttf UbuntuMedium.ttf UbuntuBold.ttf > "$font_stamp")
    echo "Fonts ready in $font_dir"
fi
