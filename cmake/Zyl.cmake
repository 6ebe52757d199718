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
  gtest_discover_tests(${name}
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
