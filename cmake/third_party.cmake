# Third-party code, all from Debian packages: nlohmann-json (headers), GoogleTest and
# Google Benchmark. The web build cannot search the host's include folders, so it sees
# nlohmann-json through a folder that holds only that library, and builds GoogleTest
# from Debian's sources.
set(BENCH_JSON_DIR "${CMAKE_BINARY_DIR}/third_party/include")
file(MAKE_DIRECTORY "${BENCH_JSON_DIR}")
if(NOT EXISTS "${BENCH_JSON_DIR}/nlohmann")
  if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "nlohmann-json is missing: apt-get install nlohmann-json3-dev")
  endif()
  file(CREATE_LINK /usr/include/nlohmann "${BENCH_JSON_DIR}/nlohmann" SYMBOLIC)
endif()
add_library(bench_json INTERFACE)
target_include_directories(bench_json SYSTEM INTERFACE "${BENCH_JSON_DIR}")
# The loader never relies on exceptions, so the web build can leave them out.
target_compile_definitions(bench_json INTERFACE JSON_NOEXCEPTION)

if(BENCH_TESTS)
  if(EMSCRIPTEN OR NOT EXISTS /usr/lib/x86_64-linux-gnu/libgtest.a)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
    # GoogleTest 1.12 names its targets GTest::*; older sources do not.
    foreach(lib gtest gtest_main gmock)
      if(NOT TARGET GTest::${lib})
        add_library(GTest::${lib} ALIAS ${lib})
      endif()
    endforeach()
  else()
    find_package(GTest REQUIRED)
  endif()
endif()
