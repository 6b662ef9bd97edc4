# cmake -DPROGRAM=... -DARGS="a;b" -DEXPECT_CODE=1 -DEXPECT_TEXT=... -P RunExpecting.cmake
# Runs a program and passes when it exits with exactly EXPECT_CODE and its error
# output contains EXPECT_TEXT (a crash or another code fails the test).
# FRESH_DIR, when given, is emptied first so every run starts as a first run.
if(DEFINED FRESH_DIR)
  file(REMOVE_RECURSE "${FRESH_DIR}")
endif()
execute_process(COMMAND ${PROGRAM} ${ARGS}
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT "${code}" STREQUAL "${EXPECT_CODE}")
  message(FATAL_ERROR "expected exit code ${EXPECT_CODE}, found ${code}\n${out}\n${err}")
endif()
if(DEFINED EXPECT_TEXT)
  string(FIND "${err}" "${EXPECT_TEXT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected the error output to contain: ${EXPECT_TEXT}\nfound:\n${err}")
  endif()
endif()
