# Helpers shared by every CMakeLists.txt of the project.

include_guard(GLOBAL)

set(PELMORA_WARNINGS -Wall -Wextra)

# Adds every direct sub-folder of DIR that holds a CMakeLists.txt (or DIR itself).
function(pelmora_add_subdirectories dir)
  set(base ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(EXISTS ${base}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true ${base}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${child})
      add_subdirectory(${rel})
    endif()
  endforeach()
endfunction()

# Shared precompiled header for Qt-heavy targets: one PCH is built once and
# reused, which roughly halves the build on a 2-core machine.
set(PELMORA_PCH_CORE ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)
set(PELMORA_PCH_GUI ${CMAKE_SOURCE_DIR}/cmake/pch_gui.h)

function(_pelmora_common target)
  # -fPIC everywhere (also in programs, where CMake would say -fPIE): the shared
  # precompiled headers are built with it and gcc rejects them otherwise.
  target_compile_options(${target} PRIVATE ${PELMORA_WARNINGS} -fPIC)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

# pelmora_add_library(NAME [GUI] SOURCES ... LIBS ...)
# A static library of the subsystem. Without explicit SOURCES it takes the
# *.cpp/*.h/*.qrc of the current folder (not its sub-folders).
function(pelmora_add_library name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  _pelmora_common(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_GUI)
    target_precompile_headers(${name} REUSE_FROM pelmora_pch_gui)
  else()
    target_precompile_headers(${name} REUSE_FROM pelmora_pch_core)
  endif()
endfunction()

# pelmora_add_executable(NAME [GUI] DESTINATION dir SOURCES ... LIBS ...)
# A program of the installation; DESTINATION is relative to the installation
# folder (e.g. "." for Pelmora, "Assistant/Other" for BusyPane).
function(pelmora_add_executable name)
  cmake_parse_arguments(ARG "GUI" "DESTINATION" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  _pelmora_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ARG_GUI)
    target_precompile_headers(${name} REUSE_FROM pelmora_pch_gui)
  else()
    target_precompile_headers(${name} REUSE_FROM pelmora_pch_core)
  endif()
  if(NOT DEFINED ARG_DESTINATION)
    set(ARG_DESTINATION .)
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${ARG_DESTINATION})
endfunction()

# pelmora_add_test(NAME [GUI] SOURCES ... LIBS ...)
# One GoogleTest executable of a subsystem, its cases discovered by CTest.
function(pelmora_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  _pelmora_common(${name})
  target_link_libraries(${name} PRIVATE pelmora_testsupport ${ARG_LIBS})
  if(ARG_GUI)
    target_precompile_headers(${name} REUSE_FROM pelmora_pch_gui)
  else()
    target_precompile_headers(${name} REUSE_FROM pelmora_pch_core)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
