# Installs the build into a scratch prefix and checks that a desktop gets
# what it needs: the program and its tools, the icon, a desktop entry that
# opens .zorvel documents, and the MIME type that names them.
# Run with -DBUILD_DIR=<build tree> -DPREFIX=<scratch folder>.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}): ${errors}")
endif()

foreach(file IN ITEMS bin/zorvel bin/zorvel-menu bin/zorvel-cad-probe
                      share/icons/hicolor/scalable/apps/zorvel.svg
                      share/applications/zorvel.desktop
                      share/mime/packages/zorvel.xml)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(READ "${PREFIX}/share/applications/zorvel.desktop" entry)
foreach(line IN ITEMS "Exec=zorvel %f" "Icon=zorvel" "MimeType=application/x-zorvel;")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
  endif()
endforeach()

file(READ "${PREFIX}/share/mime/packages/zorvel.xml" mime)
foreach(part IN ITEMS "type=\"application/x-zorvel\"" "pattern=\"*.zorvel\"")
  string(FIND "${mime}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the MIME type lacks ${part}")
  endif()
endforeach()

# The installed program runs: it answers --version without a display.
execute_process(COMMAND "${PREFIX}/bin/zorvel" --version
                RESULT_VARIABLE result OUTPUT_VARIABLE version)
if(NOT result EQUAL 0 OR NOT version MATCHES "^zorvel ")
  message(FATAL_ERROR "the installed zorvel does not answer --version: ${result} ${version}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
