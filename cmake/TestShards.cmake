# posy_discover_tests(target [ENVIRONMENT var=value ...]): the test executable's cases as CTest tests.
#
# Starting a process is what a quick case costs most here, and CTest starts them one after another, so
# by default the cases are not one test each: after every build the executable's cases are counted and
# split into shards of about POSY_CASES_PER_SHARD cases, dealt out in turn (GoogleTest's own sharding:
# case i runs in shard i mod N), so that the slow cases, which sit side by side in the source, land in
# different shards. A shard is the test "<target>/<k>"; its failures name their cases in its output.
# With POSY_TESTS_ONE_BY_ONE every case is a CTest test of its own (ctest -R by a case's name).
set(POSY_CASES_PER_SHARD 6 CACHE STRING "How many cases of a test executable run in one process under CTest")
option(POSY_TESTS_ONE_BY_ONE "Every GoogleTest case a CTest test of its own" OFF)

function(posy_discover_tests target)
  cmake_parse_arguments(arg "" "" "ENVIRONMENT" ${ARGN})
  if(POSY_TESTS_ONE_BY_ONE)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
    return()
  endif()
  set(shards_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_shards.cmake")
  string(REPLACE ";" "|" environment "${arg_ENVIRONMENT}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D "EXE=$<TARGET_FILE:${target}>" -D "NAME=${target}" -D "OUT=${shards_file}"
            -D "PER_SHARD=${POSY_CASES_PER_SHARD}" -D "ENVIRONMENT=${environment}"
            -D "WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}" -P ${PROJECT_SOURCE_DIR}/cmake/TestShardsWrite.cmake
    BYPRODUCTS ${shards_file}
    VERBATIM)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  file(WRITE ${include_file}
       "if(EXISTS [=[${shards_file}]=])\n  include([=[${shards_file}]=])\n"
       "else()\n  add_test([=[${target}_NOT_BUILT]=] [=[${target}_NOT_BUILT]=])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
