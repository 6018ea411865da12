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

# Targets built with Qt Widgets are marked GUI; every other target of the
# project is checked once configuration is done (pelmora_check_layers) and must
# not reach a GUI target or Qt's widget modules through any of its links.
set(PELMORA_WIDGET_MODULES Qt6::Widgets Qt6::PrintSupport Qt6::WebEngineWidgets Qt6::SvgWidgets Qt6::Charts
    Qt6::OpenGLWidgets)

function(_pelmora_register target gui)
  set_property(GLOBAL APPEND PROPERTY PELMORA_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY PELMORA_GUI ${gui})
endfunction()

# Collects into OUT the link closure of TARGET (targets only).
function(_pelmora_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
    endif()
    list(APPEND seen ${current})
    get_target_property(imported ${current} IMPORTED)
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    get_target_property(ilinks ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links ilinks)
      # $<LINK_ONLY:x> is a plain link; other generator expressions are not targets.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link AND NOT link MATCHES "\\$<" AND TARGET ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when a non-GUI target links a GUI one or Qt Widgets.
function(pelmora_check_layers)
  get_property(targets GLOBAL PROPERTY PELMORA_TARGETS)
  set(errors "")
  foreach(target IN LISTS targets)
    get_target_property(gui ${target} PELMORA_GUI)
    if(gui)
      continue()
    endif()
    _pelmora_link_closure(${target} closure)
    foreach(dep IN LISTS closure)
      if(dep STREQUAL target)
        continue()
      endif()
      get_target_property(dep_gui ${dep} PELMORA_GUI)
      if(dep IN_LIST PELMORA_WIDGET_MODULES OR dep_gui)
        string(APPEND errors "  ${target} (not GUI) reaches ${dep}\n")
      endif()
    endforeach()
  endforeach()
  if(errors)
    message(FATAL_ERROR "Layer check: a target without widgets links widgets:\n${errors}"
                        "Mark the target GUI or move the widget code into a ui/ library.")
  endif()
endfunction()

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
  _pelmora_register(${name} "${ARG_GUI}")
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
  _pelmora_register(${name} "${ARG_GUI}")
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

# pelmora_add_test(NAME LEVEL logic|db|widgets|e2e [GUI] [APPLICATION core|gui|widgets]
#                  [SOURCES ...] [LIBS ...])
# One GoogleTest executable of one test level; CTest discovers its cases and labels
# every case with the level, so that `ctest -L logic` runs just that level:
#   logic    no display, no database, no installation; runs in seconds
#   db       the private MariaDB (links pelmora_testsupport_db)
#   widgets  offscreen widgets (GUI; may use the database too)
#   e2e      the programs of the build or the staged installation, services, an X server
# logic and db executables are checked like the libraries: they never reach widgets. An
# e2e executable that drives widgets in process says GUI. The main() follows: a
# QApplication for GUI executables, else a QCoreApplication; APPLICATION gui gives a
# QGuiApplication to tests that paint (fonts, PDF) without widgets.
set(PELMORA_TEST_LEVELS logic db widgets e2e)
function(pelmora_add_test name)
  cmake_parse_arguments(ARG "GUI" "LEVEL;APPLICATION" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LEVEL IN_LIST PELMORA_TEST_LEVELS)
    message(FATAL_ERROR "pelmora_add_test(${name}): LEVEL is one of ${PELMORA_TEST_LEVELS}")
  endif()
  if(ARG_GUI AND ARG_LEVEL MATCHES "^(logic|db)$")
    message(FATAL_ERROR "pelmora_add_test(${name}): ${ARG_LEVEL} tests never link widgets")
  endif()
  set(gui FALSE)
  if(ARG_GUI OR ARG_LEVEL STREQUAL "widgets")
    set(gui TRUE)
  endif()
  if(NOT ARG_APPLICATION)
    set(ARG_APPLICATION core)
    if(gui)
      set(ARG_APPLICATION widgets)
    endif()
  endif()
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  _pelmora_common(${name})
  _pelmora_register(${name} "${gui}")
  set(support pelmora_testsupport_core)
  if(ARG_LEVEL STREQUAL "db")
    list(APPEND support pelmora_testsupport_db)
  endif()
  if(gui)
    list(APPEND support pelmora_testsupport_widgets)
  endif()
  target_link_libraries(${name} PRIVATE pelmora_testmain_${ARG_APPLICATION} ${support} ${ARG_LIBS})
  if(gui)
    target_precompile_headers(${name} REUSE_FROM pelmora_pch_gui)
  else()
    target_precompile_headers(${name} REUSE_FROM pelmora_pch_core)
  endif()
  set(timeout 300)
  if(ARG_LEVEL STREQUAL "logic")
    set(timeout 60)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS ${ARG_LEVEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${timeout})
endfunction()
