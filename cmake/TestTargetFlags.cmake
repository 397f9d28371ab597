# How ramfold_tests is compiled. Most of its compile time went to the optimiser working on
# fixtures and fakes, and to parsing GoogleTest and the standard headers in every file.

# The test code itself runs unoptimised: the game and engine it drives keep the build's level,
# so the tests run about as fast, and a sanitizer (Debug) build is -O0 throughout anyway.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  target_compile_options(ramfold_tests PRIVATE -O0)
  # Header code that both the tests and the game compile (containers, JSON, tasks) is kept once at
  # link time, from the first object that has it; the game's libraries go first, so the game runs
  # its optimised copy rather than the tests' unoptimised one.
  target_link_options(ramfold_tests PRIVATE "LINKER:--whole-archive" $<TARGET_FILE:ramfold_app>
    $<TARGET_FILE:ramfold_game> $<TARGET_FILE:ramfold_engine> "LINKER:--no-whole-archive")
endif()

# Third-party and standard headers only: a game or engine header in here would rebuild every
# test file whenever it changes. The header records the folder it was built in, so a compile
# cache cannot share its users' objects between checkouts: where a cache is in use it does that
# work instead, and the header is left off (RAMFOLD_TESTS_PCH decides otherwise).
set(_cache_in_use OFF)
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT "$ENV{CCACHE_DISABLE}")
  set(_cache_in_use ON)
endif()
if(_cache_in_use)
  set(_pch_default OFF)
else()
  set(_pch_default ON)
endif()
option(RAMFOLD_TESTS_PCH "Precompile GoogleTest, JSON and the standard headers for ramfold_tests" ${_pch_default})
if(RAMFOLD_TESTS_PCH)
  target_precompile_headers(ramfold_tests PRIVATE
    <gtest/gtest.h> <nlohmann/json.hpp>
    <algorithm> <chrono> <cmath> <coroutine> <cstdint> <filesystem> <fstream> <functional> <map>
    <memory> <optional> <set> <sstream> <stdexcept> <string> <string_view> <thread> <typeindex>
    <unordered_map> <utility> <variant> <vector>)
  # Within one checkout the cache keeps the header's users when the header carries no time stamp
  # and the cache is told that its macros and time macros are fine to share.
  target_compile_options(ramfold_tests PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set_property(TARGET ramfold_tests PROPERTY CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()
