# Run by kestrel_add_scene's build step: converts SCENE (with CONFIG, if
# given) into a fresh DIR and writes ALL_SOURCES, one C file that includes
# every C file the conversion wrote, in name order.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(arguments -o "${DIR}")
if(CONFIG)
  list(APPEND arguments --config "${CONFIG}")
endif()
# Run in the fresh directory: without CONFIG there is no KESTREL.Cfg to read.
execute_process(COMMAND "${KESTREL}" ${arguments} "${SCENE}" WORKING_DIRECTORY "${DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE console ERROR_VARIABLE warnings)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kestrel could not convert ${SCENE}:${console}${warnings}")
endif()
if(warnings)
  message(STATUS "${warnings}")
endif()
file(GLOB written RELATIVE "${DIR}" "${DIR}/*.c")
list(SORT written)
set(text "/* Every C file Kestrel wrote for ${SCENE}. */\n")
foreach(name IN LISTS written)
  string(APPEND text "#include \"${DIR}/${name}\"\n")
endforeach()
file(WRITE "${ALL_SOURCES}" "${text}")
