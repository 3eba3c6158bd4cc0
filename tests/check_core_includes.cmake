# Fails when a source of the portable core includes a platform header.
file(GLOB_RECURSE sources
     ${SOURCE_DIR}/src/text/* ${SOURCE_DIR}/src/app/* ${SOURCE_DIR}/src/commands/*
     ${SOURCE_DIR}/src/cadlink/* ${SOURCE_DIR}/src/fileactions/* ${SOURCE_DIR}/src/ui/*
     ${SOURCE_DIR}/src/res/*)
file(GLOB seam ${SOURCE_DIR}/src/platform/*.h ${SOURCE_DIR}/src/platform/*.cpp)
list(APPEND sources ${seam})
set(bad "")
foreach(f IN LISTS sources)
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](windows\\.h|gtk/|gdk/|glib|gio/|webkit|X11/|curl/|afx|wininet|shlwapi|shellapi|objbase|ole)")
  if(lines)
    list(APPEND bad "${f}: ${lines}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "platform header in the portable core:\n${bad}")
endif()
list(LENGTH sources n)
message(STATUS "portable core: ${n} files, no platform header")
