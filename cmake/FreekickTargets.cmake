include(GoogleTest)

# Sources of a folder: every .cpp below it except tests (*_test.cpp) and
# fuzz targets (*_fuzz.cpp). Globbing keeps folders independent of one
# another's CMake files.
function(freekick_collect_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER found EXCLUDE REGEX "_(test|fuzz)\\.cpp$")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(freekick_collect_tests out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# One test executable per top-level folder, each test case registered with ctest.
function(freekick_add_tests name dir)
  freekick_collect_tests(tests ${dir})
  if(NOT tests)
    return()
  endif()
  add_executable(${name} ${tests})
  target_link_libraries(${name} PRIVATE ${ARGN} freekick_testing GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "FREEKICK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
