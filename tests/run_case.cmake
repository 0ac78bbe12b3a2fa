# Runs qrorb-run on a case and compares its standard output with the expected text. A case ends
# with status 0, 1 (errors counted) or 3 (a root not physical, which its last line says).
execute_process(COMMAND ${RUN} ${CASE} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc MATCHES "^[013]$")
  message(FATAL_ERROR "qrorb-run failed (${rc}): ${err}")
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n--- got ---\n${out}")
endif()
