# Writes OUTPUT, the manual MAN_PAGE as one HTML page, with mandoc. Run as
# `cmake -DMANDOC=.. -DMAN_PAGE=.. -DOUTPUT=.. -P`.
execute_process(COMMAND "${MANDOC}" -Thtml "${MAN_PAGE}" OUTPUT_FILE "${OUTPUT}.new"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.new")
  message(FATAL_ERROR "mandoc could not make ${MAN_PAGE} into HTML")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
