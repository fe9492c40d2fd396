#!/usr/bin/env bash
# Configures a preset's build folder once and builds it, all cores at work:
#     bash scripts/build.sh debug|release|asan|web [TARGET...]
# BENCH_JOBS sets the number of parallel jobs (default: the cores this process may use).
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:?usage: scripts/build.sh debug|release|asan|web [TARGET...]}
shift
jobs=${BENCH_JOBS:-$(nproc)}

# ccache, when the build uses it, shares its results between clones of the repository:
# paths below this folder are hashed as relative ones.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

# A folder that is already configured keeps its generator; cmake --build re-configures
# it by itself when a CMakeLists.txt changes.
if [ ! -f "build/$preset/CMakeCache.txt" ]; then
  generator=()
  if command -v ninja >/dev/null; then generator=(-G Ninja); fi
  cmake --preset "$preset" "${generator[@]}"
fi

targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build --preset "$preset" -j "$jobs" "${targets[@]}"
