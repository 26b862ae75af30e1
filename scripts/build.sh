#!/usr/bin/env bash
# Configures (Ninja when present) and builds everything into ./build.
# JXC_WERROR=ON (set by scripts/test.sh, and so by CI) makes a warning in the project's
# own code an error; it is kept in the build folder's settings once given.
set -euo pipefail
cd "$(dirname "$0")/.."
gen=()
if command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); fi
werror=()
if [ -n "${JXC_WERROR:-}" ]; then werror=(-DJXC_WERROR="$JXC_WERROR"); fi
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}"
elif [ -n "${JXC_WERROR:-}" ] && ! grep -qx "JXC_WERROR:BOOL=${JXC_WERROR}" build/CMakeCache.txt; then
  cmake -S . -B build "${werror[@]}"
fi
cmake --build build -j"$(nproc)"
