#!/usr/bin/env bash
# Installs what is needed, builds everything (warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# a warning in the project's own code fails the run
JXC_WERROR=ON ./scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
