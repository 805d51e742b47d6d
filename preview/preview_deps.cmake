# Finds what kestrel-preview needs: OSMesa (headless OpenGL) and libpng.
# Sets KESTREL_PREVIEW_DEPS_FOUND, and KESTREL_PREVIEW_FLAGS (the compiler and
# linker arguments the preview passes when it builds a scene's renderer).
find_path(KESTREL_OSMESA_INCLUDE_DIR GL/osmesa.h)
find_library(KESTREL_OSMESA_LIBRARY OSMesa)
find_package(PNG QUIET)

if(KESTREL_OSMESA_INCLUDE_DIR AND KESTREL_OSMESA_LIBRARY AND PNG_FOUND)
  set(KESTREL_PREVIEW_DEPS_FOUND TRUE)
  set(KESTREL_PREVIEW_FLAGS "")
  foreach(dir ${KESTREL_OSMESA_INCLUDE_DIR} ${PNG_INCLUDE_DIRS})
    list(APPEND KESTREL_PREVIEW_FLAGS "-I${dir}")
  endforeach()
  list(APPEND KESTREL_PREVIEW_FLAGS ${KESTREL_OSMESA_LIBRARY} ${PNG_LIBRARIES})
else()
  set(KESTREL_PREVIEW_DEPS_FOUND FALSE)
endif()
