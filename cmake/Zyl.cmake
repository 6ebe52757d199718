# Helpers shared by every folder's CMakeLists.txt.
#
#   zyl_library(<name> [SUBDIRS <folders...>] [DEPS <targets...>])
#       A static library of every .cpp/.h in the calling folder and the SUBDIRS named (a class
#       whose files lie in several folders by concern stays one library).
#       Headers are included from the project root: #include "platform/Timer.h".
#   zyl_test(<name> [DEPS <targets...>] [GL])
#       One GoogleTest executable of every .cpp in the calling folder; each test case becomes a
#       CTest test. Widget tests run on the offscreen platform; GL tests get the label `gl` and
#       are run by test.sh under xvfb-run.
#   zyl_bench(<name> [DEPS <targets...>])
#       One Google Benchmark executable of every .cpp in the calling folder (main: bench/BenchMain.cpp).
#   zyl_speed_up_targets()
#       Called once at the end of the top CMakeLists.txt: gives every target of the tree the shared
#       precompiled headers and unity builds (see below).

function(zyl_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SUBDIRS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sub ${ARG_SUBDIRS})
    file(GLOB subsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
    list(APPEND srcs ${subsrcs})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

function(zyl_test name)
  cmake_parse_arguments(ARG "GL" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zyl_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    ZYL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    ZYL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZYL_ARTIFACT_DIR="${CMAKE_BINARY_DIR}/test-artifacts")
  if(ARG_GL)
    set(labels gl)
    set(env "ZYL_TEST_GL=1")
  else()
    set(labels unit)
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  # A suite whose name ends in Child runs only in the child process its parent test starts
  # (with --gtest_filter): CTest leaves it out, rather than start it once more to skip.
  gtest_discover_tests(${name}
    TEST_FILTER "-*Child.*"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()

function(zyl_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  # The bench main comes first, so that the test main of zyl_testsupport is never linked in.
  target_link_libraries(${name} PRIVATE zyl_benchmain ${ARG_DEPS} zyl_testsupport benchmark::benchmark)
endfunction()

# Build speed -----------------------------------------------------------------------------------
#
# Precompiled headers: the Qt, standard and GoogleTest headers nearly every file includes are
# compiled once per tree, by two small donor targets, and reused by every target (REUSE_FROM):
#   zyl_pch_qt    the standard library and Qt Core/Gui/Widgets, for the libraries, the app and
#                 the benchmarks (every target whose link closure has Qt6::Widgets);
#   zyl_pch_test  the same plus GoogleTest and GoogleMock, for the test executables.
# A target keeps its own compile flags; only macros that no precompiled header looks at may differ
# (the QT_*_LIB macros are read by QtTest alone, which is therefore not precompiled).
# Unity builds: the test and benchmark executables compile their files in batches (one compiler
# run per ZYL_UNITY_BATCH files), and so do the libraries (ZYL_LIBRARY_UNITY_BATCH files): a
# compiler run spends about a second loading the precompiled header before it compiles anything,
# which a library file of a few hundred lines does not take much longer to compile. Files of a
# batch share one translation unit, so two files of a target must not both define the same name
# at file scope (a helper in an anonymous namespace, a static function or constant, a macro):
# give each its own name, or one shared definition in a header where it is the same code. A file
# that cannot share opts out in its folder's CMakeLists.txt:
#   set_source_files_properties(ClashingTest.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# (Every library file shares today.)
# moc runs for every target (CMAKE_AUTOMOC): a class given Q_OBJECT builds without a new cmake
# run. Where a target has nothing for moc, that costs a scan of its files and one empty file,
# compiled without the precompiled header.
option(ZYL_PCH "Precompile the Qt, standard and GoogleTest headers once per tree" ON)
option(ZYL_UNITY "Compile the files of every target in batches (unity builds)" ON)
set(ZYL_UNITY_BATCH 8 CACHE STRING "Files per unity batch of the test and benchmark executables")
set(ZYL_LIBRARY_UNITY_BATCH 16 CACHE STRING "Files per unity batch of the libraries")
# ccache caches files built with a precompiled header only when told to overlook the macros and
# time stamps a header may hold, and the time stamps of the header just built (ccache's manual,
# "Precompiled headers"). The header and the debug information hold the tree's paths: no tree
# reuses another one's files.
if(ZYL_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# The tests' own code is compiled without optimization, in every tree: it calls the libraries it
# tests, which keep the tree's flags (-O2, or -O1 in the sanitizer tree; the benchmarks keep
# -O2), and compiles about a fifth faster so. The fakes and helpers the tests and benchmarks
# share (zyl_testsupport, a library) keep the tree's flags too: GCC uses a precompiled header
# only at the optimization it was built with, and theirs is the libraries' one.
set(ZYL_TEST_FLAGS -O0)

set(ZYL_PCH_QT_HEADERS
    <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string> <vector>
    <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QPointer>
    <QString> <QStringList> <QTimer> <QColor> <QImage> <QPainter> <QKeyEvent> <QMouseEvent>
    <QApplication> <QWidget> <QLabel> <QSlider> <QCheckBox> <QLineEdit> <QPushButton> <QComboBox>
    <QMenu>)
set(ZYL_PCH_TEST_HEADERS ${ZYL_PCH_QT_HEADERS} <QTemporaryDir> <gtest/gtest.h> <gmock/gmock.h>)

# Whether <item> (a target or a library name) reaches Qt6::Widgets through its link libraries.
function(_zyl_links_widgets item out)
  set(todo ${item})
  set(seen "")
  set(found FALSE)
  while(todo AND NOT found)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      set(t ${aliased})
    endif()
    if(t STREQUAL "Qt6::Widgets")
      set(found TRUE)
      break()
    endif()
    get_target_property(type ${t} TYPE)
    set(deps "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND deps ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND deps ${iface})
    endif()
    foreach(d ${deps})
      if(d MATCHES "^Qt6?::Widgets$")
        set(found TRUE)
      endif()
      if(TARGET ${d})
        list(APPEND todo ${d})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Whether a source of <target> (or the header beside a .cpp) declares a QObject, gadget or
# namespace for moc, when cmake runs.
function(_zyl_needs_moc target out)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files "")
  foreach(src ${srcs})
    if(NOT IS_ABSOLUTE ${src})
      set(src ${dir}/${src})
    endif()
    list(APPEND files ${src})
    if(src MATCHES "\\.cpp$")
      string(REGEX REPLACE "\\.cpp$" ".h" header ${src})
      list(APPEND files ${header})
    endif()
  endforeach()
  foreach(f ${files})
    if(EXISTS ${f} AND NOT f MATCHES "\\.(qrc|bas)$")
      file(STRINGS ${f} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      if(hits)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Every buildable target defined in <dir> and the folders below it.
function(_zyl_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _zyl_targets_below(${sub} subtargets)
    list(APPEND targets ${subtargets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(zyl_speed_up_targets)
  _zyl_targets_below(${CMAKE_SOURCE_DIR} targets)
  list(REMOVE_DUPLICATES targets)
  if(ZYL_PCH)
    set(dir ${CMAKE_BINARY_DIR}/pch)
    file(WRITE ${dir}/pch.cpp.in "// The donor of the shared precompiled headers.\n")
    configure_file(${dir}/pch.cpp.in ${dir}/pch.cpp COPYONLY)
    add_library(zyl_pch_qt STATIC ${dir}/pch.cpp)
    set_target_properties(zyl_pch_qt PROPERTIES AUTOMOC OFF)
    target_link_libraries(zyl_pch_qt PRIVATE Qt6::Widgets)
    target_precompile_headers(zyl_pch_qt PRIVATE ${ZYL_PCH_QT_HEADERS})
    if(ZYL_BUILD_TESTS)
      find_package(GTest REQUIRED)
      add_library(zyl_pch_test STATIC ${dir}/pch.cpp)
      set_target_properties(zyl_pch_test PROPERTIES AUTOMOC OFF)
      target_link_libraries(zyl_pch_test PRIVATE Qt6::Widgets GTest::gtest GTest::gmock)
      target_precompile_headers(zyl_pch_test PRIVATE ${ZYL_PCH_TEST_HEADERS})
      target_compile_options(zyl_pch_test PRIVATE ${ZYL_TEST_FLAGS})
    endif()
  endif()
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(srcdir ${t} SOURCE_DIR)
    if(srcdir MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)" AND type STREQUAL "EXECUTABLE")
      target_compile_options(${t} PRIVATE ${ZYL_TEST_FLAGS})
    endif()
    set(batch "")
    if(srcdir MATCHES "^${CMAKE_SOURCE_DIR}/(tests|bench)(/|$)" AND type STREQUAL "EXECUTABLE")
      set(batch ${ZYL_UNITY_BATCH})
    elseif(type STREQUAL "STATIC_LIBRARY" AND NOT t MATCHES "^zyl_pch_")
      set(batch ${ZYL_LIBRARY_UNITY_BATCH})
    endif()
    if(ZYL_UNITY AND batch)
      set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                                            UNITY_BUILD_BATCH_SIZE ${batch})
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # A file of a batch counts as a header to GCC, so its classes in anonymous namespaces
        # (test fixtures among them) would draw a warning that a file on its own never does.
        target_compile_options(${t} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
    if(NOT ZYL_PCH)
      continue()
    endif()
    _zyl_needs_moc(${t} moc)
    if(NOT moc)
      # Nothing for moc yet: the target's empty moc file is compiled without loading the
      # precompiled header (a class given Q_OBJECT later still builds, without it until cmake
      # runs again).
      get_target_property(bindir ${t} BINARY_DIR)
      set_source_files_properties(${bindir}/${t}_autogen/mocs_compilation.cpp
                                  TARGET_DIRECTORY ${t} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    get_target_property(reused ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reused)
      continue()
    endif()
    get_target_property(links ${t} LINK_LIBRARIES)
    if(TARGET zyl_pch_test AND links AND "GTest::gtest" IN_LIST links)
      target_precompile_headers(${t} REUSE_FROM zyl_pch_test)
    else()
      _zyl_links_widgets(${t} widgets)
      if(widgets)
        target_precompile_headers(${t} REUSE_FROM zyl_pch_qt)
      endif()
    endif()
  endforeach()
endfunction()
