#!/usr/bin/env bash
# Installs what is missing, builds twice (plain and ASan+UBSan) and runs every test on both.
# The sanitizer tree builds while the plain tests run; both use line tables only for debug
# information (file and line in every report and stack, at a fraction of full debug info's cost),
# and the compile cache when the machine has one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
JOBS=$(nproc)
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths inside the checkout are hashed relative to it, so another clone finds the same entries.
  export CCACHE_BASEDIR="$PWD"
fi
# Content checks: configuration, view templates, animator controllers.
python3 content/config/check.py
python3 tools/check_templates.py
python3 tools/check_anim.py
bash tools/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" "${launcher[@]}"
cmake --build build -j "$JOBS"
# The benchmarks are built (so they keep compiling) in the plain tree only.
bash tools/configure.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DRAMFOLD_SANITIZE=ON -DRAMFOLD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only" "${launcher[@]}"
# The plain tests spend most of their time in real-time window runs, which leave the CPU to the build.
ctest --test-dir build --output-on-failure -j "$JOBS" >build/plain-tests.log 2>&1 &
plain=$!
asan_built=0
# Niced, so the tests' real-time runs keep their pace.
nice -n 10 cmake --build build-asan -j "$JOBS" || asan_built=$?
plain_passed=0
wait "$plain" || plain_passed=$?
if [ "$plain_passed" -ne 0 ]; then
  cat build/plain-tests.log
  echo "test.sh: plain tests failed (build/plain-tests.log has the whole output)" >&2
  exit 1
fi
tail -n 3 build/plain-tests.log
[ "$asan_built" -eq 0 ] || exit "$asan_built"
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"
