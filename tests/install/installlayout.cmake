# Installs the build into PREFIX (emptied first) and checks the layout:
# every program in bin and runnable from there, the desktop entry in both
# languages, the icon, and no data files beside the programs.
# Arguments: BUILD_DIR, PREFIX, PROGRAMS (comma-separated), VALIDATE (optional
# desktop-file-validate).
cmake_minimum_required(VERSION 3.22)

function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("cmake --install failed (${rc}):\n${out}\n${err}")
endif()

# The programs, and nothing else in bin
string(REPLACE "," ";" programs "${PROGRAMS}")
if(NOT "kerno" IN_LIST programs OR NOT "kerno-levels" IN_LIST programs)
  fail("kerno and kerno-levels must be built: ${PROGRAMS}")
endif()
foreach(program IN LISTS programs)
  set(path "${PREFIX}/bin/${program}")
  if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
    fail("missing program ${path}")
  endif()
  file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${path}" UNRESOLVED_DEPENDENCIES_VAR unresolved
       RESOLVED_DEPENDENCIES_VAR resolved)
  if(unresolved)
    fail("${program} needs libraries that are not found: ${unresolved}")
  endif()
  foreach(lib IN LISTS resolved)
    string(FIND "${lib}" "${BUILD_DIR}" inBuild)
    if(NOT inBuild EQUAL -1)
      fail("${program} loads ${lib} from the build folder")
    endif()
  endforeach()
endforeach()
file(GLOB inBin RELATIVE "${PREFIX}/bin" "${PREFIX}/bin/*")
foreach(entry IN LISTS inBin)
  if(NOT entry IN_LIST programs)
    fail("unexpected file in bin: ${entry}")
  endif()
endforeach()

# The installed command-line tool computes from its new place, in a folder
# that holds nothing else.
execute_process(COMMAND "${PREFIX}/bin/kerno-levels" --Z 8 --N 8 --shape 3 --lang en --json
                WORKING_DIRECTORY "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"Z\":8,\"N\":8,\"A\":16,\"shape\":3")
  fail("installed kerno-levels did not run (${rc}): ${out} ${err}")
endif()
if("kerno-figure" IN_LIST programs)
  set(png "${PREFIX}/levels.png")
  execute_process(COMMAND "${PREFIX}/bin/kerno-figure" levels --Z 8 --N 8 --output "${png}"
                  WORKING_DIRECTORY "${PREFIX}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${png}")
    fail("installed kerno-figure did not write its figure (${rc}): ${out} ${err}")
  endif()
  file(REMOVE "${png}")
endif()

# Desktop entry, in English and Italian, starting the installed program
set(desktop "${PREFIX}/share/applications/kerno.desktop")
if(NOT EXISTS "${desktop}")
  fail("missing ${desktop}")
endif()
file(STRINGS "${desktop}" lines)
foreach(key "Type=Application" "Name=Kerno" "Exec=kerno" "Icon=kerno")
  if(NOT key IN_LIST lines)
    fail("the desktop entry lacks ${key}")
  endif()
endforeach()
foreach(key "Name" "Comment" "Name\\[it\\]" "Comment\\[it\\]")
  set(found)
  foreach(line IN LISTS lines)
    if(line MATCHES "^${key}=.+")
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    fail("the desktop entry lacks ${key}")
  endif()
endforeach()
if(VALIDATE)
  execute_process(COMMAND "${VALIDATE}" "${desktop}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("desktop-file-validate: ${out} ${err}")
  endif()
endif()

# The icon: a scalable picture of its own
set(icon "${PREFIX}/share/icons/hicolor/scalable/apps/kerno.svg")
if(NOT EXISTS "${icon}")
  fail("missing ${icon}")
endif()
file(READ "${icon}" svg)
if(NOT svg MATCHES "<svg[^>]*xmlns=\"http://www.w3.org/2000/svg\"" OR NOT svg MATCHES "</svg>[ \n]*$")
  fail("${icon} is not an SVG picture")
endif()

# Nothing that the programs would read from beside themselves
file(GLOB_RECURSE everything RELATIVE "${PREFIX}" "${PREFIX}/*")
foreach(entry IN LISTS everything)
  if(entry MATCHES "VECT01|kerno_It|kerno_En|\\.html$|\\.qm$")
    fail("a data file was installed, the programs should carry it inside: ${entry}")
  endif()
endforeach()
list(LENGTH everything count)
message(STATUS "installed ${count} files into ${PREFIX}")
