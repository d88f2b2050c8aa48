# Shared by the build and test scripts.
repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
export CCACHE_BASEDIR="$repo_root"
export CCACHE_NOHASHDIR=1
# Precompiled headers stay cacheable only with these relaxed checks.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Every compile would otherwise hash the whole precompiled header again (hundreds of MB).
export CCACHE_INODECACHE=true

configure_and_build() {
    local build_dir="$1" build_type="$2"
    shift 2
    cmake -S "$repo_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@"
    cmake --build "$build_dir" --parallel "$jobs"
}
