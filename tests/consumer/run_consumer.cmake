# The consumer test: installs the built Kestrel into a scratch prefix, builds
# tests/consumer against it with a copy of its scene, runs it, then changes
# the scene (one DEF more) and builds again: the conversion must run again
# and bring the new DEF's file in.
# -DBUILD_DIR=... -DSOURCE_DIR=... -DSCRATCH=... -DC_COMPILER=... -DCXX_COMPILER=...
# [-DFLAGS=...] (compiler and linker flags, for a sanitized build)
file(REMOVE_RECURSE "${SCRATCH}")
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${SCRATCH}/prefix")
configure_file("${SOURCE_DIR}/box.wrl" "${SCRATCH}/box.wrl" COPYONLY)
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${SCRATCH}/build" "-DCMAKE_PREFIX_PATH=${SCRATCH}/prefix"
    "-DCONSUMER_SCENE=${SCRATCH}/box.wrl" "-DCMAKE_C_COMPILER=${C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    "-DCMAKE_C_FLAGS=${FLAGS}" "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run("${CMAKE_COMMAND}" --build "${SCRATCH}/build")
run("${SCRATCH}/build/consumer")
message(STATUS "${last_output}")
if(NOT last_output MATCHES "^drawn [0-9]+ pixels, converted again")
  message(FATAL_ERROR "unexpected output: ${last_output}")
endif()

set(all_sources "${SCRATCH}/build/kestrel_scenes/consumer/box.c")
file(READ "${all_sources}" before)
if(NOT before MATCHES "glObjLeft.c" OR before MATCHES "glObjExtra.c")
  message(FATAL_ERROR "the first conversion's sources: ${before}")
endif()
file(APPEND "${SCRATCH}/box.wrl" "DEF Extra Cone { }\n")
run("${CMAKE_COMMAND}" --build "${SCRATCH}/build")
file(READ "${all_sources}" after)
if(NOT after MATCHES "glObjExtra.c")
  message(FATAL_ERROR "the scene changed but its sources did not: ${after}")
endif()
run("${SCRATCH}/build/consumer")
file(REMOVE_RECURSE "${SCRATCH}")
