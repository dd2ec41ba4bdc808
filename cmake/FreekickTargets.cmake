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
  if(FREEKICK_FUZZ)
    return()
  endif()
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

# Compiles the given .proto files into `target`. protoc writes beside the
# source layout under generated/, so code includes "protocol/foo.pb.h".
# Generated code is not ours to keep warning-free.
function(freekick_add_protos target)
  set(protos ${ARGN})
  if(NOT protos)
    return()
  endif()
  set(proto_out ${CMAKE_BINARY_DIR}/generated)
  file(MAKE_DIRECTORY ${proto_out})
  target_include_directories(${target} PUBLIC ${proto_out})
  foreach(proto ${protos})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${proto})
    string(REGEX REPLACE "\\.proto$" "" stem ${rel})
    set(outs ${proto_out}/${stem}.pb.cc ${proto_out}/${stem}.pb.h)
    add_custom_command(OUTPUT ${outs}
      COMMAND protobuf::protoc --cpp_out=${proto_out} -I ${PROJECT_SOURCE_DIR} ${proto}
      DEPENDS ${protos} protobuf::protoc COMMENT "protoc ${rel}" VERBATIM)
    target_sources(${target} PRIVATE ${outs})
    set_source_files_properties(${proto_out}/${stem}.pb.cc PROPERTIES COMPILE_OPTIONS "-w")
  endforeach()
endfunction()
