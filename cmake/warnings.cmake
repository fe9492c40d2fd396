# Warnings are errors on our own code only; third-party headers come in as system headers.
function(bench_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O2 and above reports overlapping copies inside std::string's own
    # operator+ ("text" + std::string), a false alarm its next release dropped.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Clang's null-dereference check looks at the code as written. GCC's works on the
    # optimised code only and, in GCC 12, flags std::vector's own insert at -O3, so the
    # native builds leave it out.
    target_compile_options(${target} PRIVATE -Wnull-dereference)
  endif()
  if(EMSCRIPTEN)
    # Emscripten's clang 14 keeps coroutines under std::experimental (see
    # common/coroutine_compat.h) and warns on every co_await that this will change.
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
endfunction()
