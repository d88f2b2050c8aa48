#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the Release plug-ins, installs them
# where Linux hosts look for them and plays the installed VST3 once.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$repo_root/scripts/setup.sh"

build_dir="$repo_root/build/release"
configure_and_build "$build_dir" Release -DLVQSX2_BUILD_TESTS=OFF

artefacts="$build_dir/LVQSX2_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/LV-QSX2.vst3"
cp -R "$artefacts/VST3/LV-QSX2.vst3" "$HOME/.vst3/"
cp "$artefacts/VST/libLV-QSX2.so" "$HOME/.vst/LV-QSX2.so"
cp "$repo_root/src/resources/licences/UbuntuFontLicence.txt" "$HOME/.vst/LV-QSX2-UbuntuFontLicence.txt"
echo "Installed $HOME/.vst3/LV-QSX2.vst3 and $HOME/.vst/LV-QSX2.so"

# Four bars at 120 BPM: 8 s of 512-sample blocks at 48 kHz.
"$build_dir/tools/host/lvqsx2_host" --blocks 750 --bpm 120 "$HOME/.vst3/LV-QSX2.vst3"
