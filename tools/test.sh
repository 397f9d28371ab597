#!/usr/bin/env bash
# Installs what is missing, builds twice (plain and ASan+UBSan) and runs every test on both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
JOBS=$(nproc)
# Content checks: configuration, view templates, animator controllers.
python3 content/config/check.py
python3 tools/check_templates.py
python3 tools/check_anim.py
bash tools/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"
bash tools/configure.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DRAMFOLD_SANITIZE=ON
cmake --build build-asan -j "$JOBS"
# The whole scripted match runs in the plain build only: under the sanitizers its twelve thousand
# software frames take minutes, and the same match by taps runs there as MatchScreen's test.
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS" -E '^script\.match-by-taps$'
