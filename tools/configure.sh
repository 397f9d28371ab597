#!/usr/bin/env bash
# configure.sh BUILD_DIR [cmake args...]: configures BUILD_DIR with Clang. A
# folder configured earlier with another compiler is started afresh, since
# CMake cannot switch compilers in place.
set -euo pipefail
dir="$1"
shift
cache="$dir/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -q '^CMAKE_CXX_COMPILER_ID:.*Clang\|^CMAKE_CXX_COMPILER:FILEPATH=.*clang' "$cache"; then
  echo "Reconfiguring $dir with Clang (it was configured with another compiler)"
  rm -rf "$dir"
fi
# Another compiler named in CXX is not used: the build needs Clang.
case "$(basename "${CXX:-}")" in
  clang++*) ;;
  *) CXX=clang++ ;;
esac
CXX="$CXX" cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
