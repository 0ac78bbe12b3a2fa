# Runs qrorb-run on a case and compares its standard output with the expected text.
execute_process(COMMAND ${RUN} ${CASE} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc GREATER 1)
  message(FATAL_ERROR "qrorb-run failed (${rc}): ${err}")
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n--- got ---\n${out}")
endif()
