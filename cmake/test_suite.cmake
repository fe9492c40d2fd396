# GoogleTest executables as ctest cases: natively each test is a case of its own; in the
# web build the whole suite is one case that Node.js runs.
#     bench_test_suite(TARGET WEB_CASE_NAME)
# On the web, the host's folders appear at their own paths (node_host_files.js), so tests
# read content/ from the source tree and GoogleTest can still capture output; EXIT_RUNTIME
# hands GoogleTest's exit status to Node. The module is compiled synchronously because
# Emscripten 3.1.6 would otherwise load it with Node's fetch, which takes no file paths.
# ASSERTIONS adds the stack-overflow check. The sources are compiled as for the web app;
# -O1 at link time only skips the slow whole-module optimiser, which tests do not need.
set(BENCH_NODE_HOST_FILES "${CMAKE_CURRENT_LIST_DIR}/node_host_files.js")

function(bench_test_suite target web_name)
  bench_warnings(${target})
  if(EMSCRIPTEN)
    target_link_options(${target} PRIVATE -lnodefs.js -sFORCE_FILESYSTEM=1
      "SHELL:--pre-js ${BENCH_NODE_HOST_FILES}" -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
      -sWASM_ASYNC_COMPILATION=0 -sASSERTIONS=1 -sTOTAL_STACK=8MB -O1)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${BENCH_NODE_HOST_FILES}")
    add_test(NAME ${web_name} COMMAND node $<TARGET_FILE:${target}> --gtest_color=no)
  else()
    include(GoogleTest)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  endif()
endfunction()
