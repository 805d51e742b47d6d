# Compiles template_calls.cpp once per case: case 0 must compile, every
# other case must fail (a template that does not match its arguments).
# -DCOMPILER=... -DSOURCE=... -DINCLUDE_DIR=... -DCASES=n
foreach(case RANGE 0 ${CASES})
  execute_process(
    COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${INCLUDE_DIR} -DTEMPLATE_CASE=${case} ${SOURCE}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(case EQUAL 0 AND NOT result EQUAL 0)
    message(FATAL_ERROR "the right calls do not compile:\n${err}")
  elseif(case GREATER 0 AND result EQUAL 0)
    message(FATAL_ERROR "case ${case} compiled, but its arguments do not match its template")
  elseif(case GREATER 0 AND NOT err MATCHES "TemplateArgumentsDoNotMatch")
    message(FATAL_ERROR "case ${case} failed for another reason:\n${err}")
  endif()
endforeach()
message(STATUS "case 0 compiled; cases 1 to ${CASES} were refused")
