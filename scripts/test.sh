#!/usr/bin/env bash
# Builds everything, then runs every unit and end-to-end test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$repo_root/scripts/setup.sh"

build_dir="$repo_root/build/test"
configure_and_build "$build_dir" Debug -DLVQSX2_BUILD_TESTS=ON

# Some tests open windows; every test gets a virtual display. The suites spend
# much of their time waiting on the display and on timers, so two run per core.
xvfb-run -a --server-args="-screen 0 1920x1080x24" \
    ctest --test-dir "$build_dir" --output-on-failure --parallel "$((jobs * 2))" --timeout 600
