# kestrel_add_scene(<target> <scene.wrl> [CONFIG <file>])
#
# Converts the scene with the kestrel command whenever the scene (or the
# configuration file) changes, and adds to <target> every C file the
# conversion writes (through one generated file that includes them all, since
# their names follow the scene's DEFs and textures) and the support library
# (Kestrel::support: the sources in KESTREL_SUPPORT_DIR, compiled once per
# project). The target links OpenGL itself. Without CONFIG the conversion
# reads no configuration file.
set(_KESTREL_CONVERT_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/KestrelConvertScene.cmake")

function(_kestrel_support_library)
  if(TARGET Kestrel::support)
    return()
  endif()
  file(GLOB sources "${KESTREL_SUPPORT_DIR}/*.c")
  add_library(kestrel_support STATIC ${sources})
  set_target_properties(kestrel_support PROPERTIES LINKER_LANGUAGE C)
  target_include_directories(kestrel_support PUBLIC "${KESTREL_SUPPORT_DIR}")
  if(UNIX)
    target_link_libraries(kestrel_support PUBLIC m)
  endif()
  add_library(Kestrel::support ALIAS kestrel_support)
endfunction()

function(kestrel_add_scene target scene)
  cmake_parse_arguments(PARSE_ARGV 2 KESTREL_SCENE "" "CONFIG" "")
  get_filename_component(scene_path "${scene}" ABSOLUTE)
  get_filename_component(stem "${scene}" NAME_WE)
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/kestrel_scenes/${target}/${stem}")
  set(all_sources "${CMAKE_CURRENT_BINARY_DIR}/kestrel_scenes/${target}/${stem}.c")
  set(depends "${scene_path}" "${_KESTREL_CONVERT_SCRIPT}" "$<TARGET_FILE:Kestrel::converter>")
  set(config_path "")
  if(KESTREL_SCENE_CONFIG)
    get_filename_component(config_path "${KESTREL_SCENE_CONFIG}" ABSOLUTE)
    list(APPEND depends "${config_path}")
  endif()
  add_custom_command(
    OUTPUT "${all_sources}"
    COMMAND "${CMAKE_COMMAND}" "-DKESTREL=$<TARGET_FILE:Kestrel::converter>" "-DSCENE=${scene_path}"
            "-DCONFIG=${config_path}" "-DDIR=${out_dir}" "-DALL_SOURCES=${all_sources}"
            -P "${_KESTREL_CONVERT_SCRIPT}"
    DEPENDS ${depends}
    COMMENT "Converting ${scene} with Kestrel"
    VERBATIM)
  target_sources(${target} PRIVATE "${all_sources}")
  _kestrel_support_library()
  target_link_libraries(${target} PRIVATE Kestrel::support)
endfunction()
