# Fails, naming each file, when a source, test or benchmark file is not in the project's format
# (.clang-format at the root). Run by the test command, so an unformatted file stops it as a
# failing test does.
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format was not found: scripts/setup installs it")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false
  "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h"
  "${SOURCE_DIR}/tests/*.cpp" "${SOURCE_DIR}/tests/*.h"
  "${SOURCE_DIR}/bench/*.cpp" "${SOURCE_DIR}/bench/*.h"
  "${SOURCE_DIR}/fuzz/*.cpp" "${SOURCE_DIR}/fuzz/*.h")
list(FILTER files EXCLUDE REGEX "/tests/fuzz_corpus/")
list(SORT files)
# One run over every file: clang-format names each file it would change in its warnings.
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror --style=file ${files}
  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE report)
set(unformatted "")
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted" hits "${report}")
  foreach(hit IN LISTS hits)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted$" "" f "${hit}")
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
    list(APPEND unformatted "${rel}")
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
  if(NOT unformatted)
    message(FATAL_ERROR "clang-format failed:\n${report}")
  endif()
endif()
list(LENGTH files checked)
if(unformatted)
  list(JOIN unformatted "\n  " shown)
  message(FATAL_ERROR "Not formatted (run clang-format -i on them):\n  ${shown}")
endif()
message(STATUS "${checked} files formatted")
