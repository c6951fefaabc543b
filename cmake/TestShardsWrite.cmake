# Run after a test executable is built (cmake -P): counts its cases and writes the CTest file of its
# shards. EXE, NAME, OUT, PER_SHARD, ENVIRONMENT (entries joined by "|"), WORKING_DIRECTORY.
execute_process(COMMAND ${EXE} --gtest_list_tests OUTPUT_VARIABLE listed ERROR_VARIABLE errors
                RESULT_VARIABLE rc TIMEOUT 60 WORKING_DIRECTORY ${WORKING_DIRECTORY})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${listed}${errors}")
endif()
# A case's line starts with two blanks; its suite's line with none.
string(REGEX MATCHALL "\n  [^\n]*" cases "\n${listed}")
list(LENGTH cases count)
if(count EQUAL 0)
  message(FATAL_ERROR "${EXE} lists no cases")
endif()
math(EXPR shards "(${count} + ${PER_SHARD} - 1) / ${PER_SHARD}")
math(EXPR last "${shards} - 1")
string(REPLACE "|" ";" environment "${ENVIRONMENT}")
set(text "# ${count} cases of ${NAME} in ${shards} shards, made after its build.\n")
foreach(i RANGE ${last})
  string(APPEND text
         "add_test([=[${NAME}/${i}]=] [=[${EXE}]=])\n"
         "set_tests_properties([=[${NAME}/${i}]=] PROPERTIES WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=]"
         " ENVIRONMENT [=[GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i};${environment}]=])\n")
endforeach()
file(WRITE ${OUT} "${text}")
