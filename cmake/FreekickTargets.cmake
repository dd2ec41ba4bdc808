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

# Test files that cannot share a unity unit with their neighbours: each names
# a helper, constant or `using` that another test file of its folder also names.
set(FREEKICK_UNITY_OWN_UNIT
  app/AnalyticsHubJourney_test.cpp
  app/ConsentPopupsJourney_test.cpp
  app/GiftAnalyticsJourney_test.cpp
  app/AccountDeletionJourney_test.cpp
  services/notifications/NotificationsManager_test.cpp
  app/ClubLibraryJourney_test.cpp
  app/QuitJourney_test.cpp
  app/ControllerJourney_test.cpp
  app/LobbyPopupsJourney_test.cpp
  app/RewardsJourney_test.cpp
  app/GrantPathKindsJourney_test.cpp
  # Own units so that the other files keep theirs.
  app/MiniGamesPanelJourney_test.cpp
  app/RewardPageCareerLivesJourney_test.cpp
  app/WindowJourney_test.cpp
  app/AutomaticBagOpenerJourney_test.cpp
  app/SignInChoicesJourney_test.cpp
  config/ConfigurationSocial_test.cpp
  controller/GameManagerMenus_test.cpp
  controller/GameManagerPurchases_test.cpp
  downloads/RYAssetBundles/RYAssetBundlesOperator_test.cpp
  economy/DealsManager_test.cpp
  engine/GameObject_test.cpp
  engine/math/Matrix4x4_test.cpp
  engine/math/Quaternion_test.cpp
  login/UserInfoUpdateHelper_test.cpp
  net/ServerConnectionMatchEnd_test.cpp
  persistence/PlayerDataProducts_test.cpp
  platform/WebSocketClient_test.cpp
  rewards/TimedBagsTutorial_test.cpp
  rewards/medals/MedalAnimationHandler_test.cpp
  analytics/events/HalvardCustom_test.cpp
)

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
  # Test files spend most of their compile time in the same headers (the
  # test framework, the fixtures, the engine): compiled eight to a unit, the
  # suite builds in far less CPU time. Files whose helpers clash with a
  # neighbour's keep a unit of their own (FREEKICK_UNITY_OWN_UNIT).
  if(FREEKICK_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    foreach(test ${tests})
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${test})
      if(rel IN_LIST FREEKICK_UNITY_OWN_UNIT)
        set_source_files_properties(${test} TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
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
