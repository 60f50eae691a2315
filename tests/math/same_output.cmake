# Runs the programs FIRST and SECOND and fails unless both succeed and print
# the same non-empty output (cmake -DFIRST=... -DSECOND=... -P this file).
execute_process(COMMAND ${FIRST} OUTPUT_VARIABLE first RESULT_VARIABLE r1)
execute_process(COMMAND ${SECOND} OUTPUT_VARIABLE second RESULT_VARIABLE r2)
if(NOT r1 EQUAL 0 OR NOT r2 EQUAL 0)
  message(FATAL_ERROR "exit status ${r1} and ${r2}")
endif()
if(first STREQUAL "")
  message(FATAL_ERROR "no output")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "different bits:\n${FIRST}:\n${first}\n${SECOND}:\n${second}")
endif()
message(STATUS "same bits:\n${first}")
