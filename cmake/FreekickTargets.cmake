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

# Sources that cannot share a unity unit with their neighbours: each names a
# helper, constant or `using` that another file of its folder also names.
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
  analytics/builders/SocialEvents.cpp
  analytics/records/VisitData.cpp
  analytics/records/ShopRecords.cpp
  services/notifications/ReroraLocalNotifications.cpp
  services/notifications/LocalNotifications.cpp
  config/ConfigurationWhatsNew.cpp
  config/ConfigurationTiers.cpp
  net/ServerConnectionTurns.cpp
  net/ServerConnectionShots.cpp
  ui/panels/UIWaitConnectionPanel.cpp
  ui/panels/UILoadingPopup.cpp
  services/rate/CApiRateImplementation.cpp
  services/rate/AndroidInAppReviewImplementation.cpp
  services/rate/ReroraRateIt.cpp
  ui/UIRoot.cpp
  ui/UIRootFeedback.cpp
  ui/shell/UI3DOverlayManager.cpp
  ui/shell/UI3DManager.cpp
  ui/shell/UIBackgroundController.cpp
  ui/shell/UIBackgroundSpriteSwapper.cpp
  controller/GameManagerMenus.cpp
  controller/GameManager.cpp
  controller/GameManagerOffgameChecks.cpp
  controller/GameManagerPurchases.cpp
  match/chat/UIChatMenu.cpp
  match/chat/UIChat.cpp
  match/chat/UIChatBaloon.cpp
  match/keeper/GoalkeeperBehaviourDive.cpp
  match/keeper/GoalkeeperAnimation.cpp
  match/keeper/GoalkeeperBehaviourTarget.cpp
  match/keeper/GoalkeeperBehaviour.cpp
  match/control/RefereeGoalkeeperData.cpp
  match/control/RefereeAdditionalData.cpp
  match/ball/BallSounds.cpp
  match/ball/BallEffects.cpp
  match/control/FakeServerUserInfo.cpp
  match/control/FakeServer.cpp
  match/control/GameplayManagerOpponent.cpp
  match/control/GameplayManager.cpp
  match/control/GameplayManagerStateData.cpp
  missions/UIDailyMissionPopup.cpp
  missions/UIAchievementItem.cpp
  social/friends/UIFriendOnlineNotice.cpp
  social/friends/UIFriendChallengeNotice.cpp
  social/friends/UIChallengeSentNotice.cpp
  social/friends/UIGiftRequestItem.cpp
  social/friends/UIFriendItem.cpp
  social/panels/UIUserProfilePanel.cpp
  social/panels/UIUserDataPanel.cpp
  social/panels/UISendGiftsPanel.cpp
  economy/shop/ShopSectionDynamizer.cpp
  economy/shop/ShopPromotions.cpp
  economy/shop/UIShopBallItem.cpp
  economy/shop/UIShopBagItem.cpp
  economy/shop/UIShopCashGoldItem.cpp
  economy/shop/UIShopCurrencyItem.cpp
  customization/page/UICustomizePageWritings.cpp
  customization/page/UICustomizePageNavigation.cpp
  customization/page/UIEquipmentSlot.cpp
  customization/page/UIEquipmentCategory.cpp
  economy/ZeviveDoVari.cpp
  economy/UIShopScrollerPage.cpp
  economy/ZeviveDoVariGrants.cpp
  economy/UICurrencyBar.cpp
  economy/OnShopDealPurchaseRequest.cpp
  economy/UIShopPopup.cpp
  social/panels/UIFacebookInviteRewardPanel.cpp
  social/panels/UIFacebookInviteLoginPanel.cpp
  social/panels/UILikeFbPanel.cpp
  social/panels/UIInvitePanelBox.cpp
  social/panels/UIPlayWithFriendsPanel.cpp
  social/panels/UIFriendsInvitePanel.cpp
  economy/shop/UIShopDefaultSection.cpp
  economy/shop/UIShopDailyOffersSection.cpp
  economy/shop/UIShopOfferSection.cpp
  economy/shop/UIShopOfficialKitsSection.cpp
  economy/shop/UIViewPagerPageContainer.cpp
  economy/panels/UIDailyItemDescriptionContainer.cpp
  economy/panels/UIDailyDealDescriptionPanel.cpp
  economy/panels/UIShopBallsDescriptionPanel.cpp
  economy/panels/UIShopCurrencyDescriptionPanel.cpp
  social/profile/UIUserDataHeader.cpp
  social/profile/UIUserDataContent.cpp
  customization/panels/UICardPickerItem.cpp
  customization/panels/UIBallPickerItem.cpp
  customization/emotes/UIEmotesPage.cpp
  customization/emotes/UIEmotePreviewPanel.cpp
  customization/emotes/UIEmoteItem.cpp
  social/pages/UIPlayWithFriendsPage.cpp
  social/pages/UIPlayWithFriendsInboxSection.cpp
  events/panels/UISpecialEventStartPopup.cpp
  events/panels/UISpecialEventProgressPanelVip.cpp
  events/panels/UISpecialEventCupPresentationPanel.cpp
  events/panels/UIBecomeVipPanel.cpp
  events/panels/SpecialEventProgressVipPrizeUI.cpp
  events/panels/UISpecialEventEnterPopup.cpp
  events/panels/UISpecialEventProgressPage.cpp
  events/panels/UISpecialEventEnterPage.cpp
  events/cups/UISpecialEventCupInfoPopup.cpp
  events/cups/UISpecialEventCupCollectPopup.cpp
  events/cups/UISpecialEventCupRewardPage.cpp
  events/WclTopContributorsPopup.cpp
  events/WclTopContributorItem.cpp
  events/UIWCprogressInfo.cpp
  events/UIWCProgressPage.cpp
  events/WclCountryRankPanel.cpp
  rewards/bags/UIOpenPiggyPage.cpp
  rewards/bags/UIOpenBagPageCutScene.cpp
  events/SpecialEventsManagerQueries.cpp
  events/SpecialEventsManager.cpp
  events/UIWCEndRewardPage.cpp
  events/UIWCBufferRewardPage.cpp
  events/UIWCInfoPopup.cpp
  rewards/levelup/UIUnlockPanel.cpp
  rewards/levelup/UILevelUpPopup.cpp
  events/notices/UITicketInfoPopup.cpp
  events/notices/UISpecialEventNotice.cpp
  events/knockout/UIKnockoutEnterPopup.cpp
  events/knockout/UIKnockoutCupProgressPage.cpp
  events/knockout/UIKnockoutMatchItem.cpp
  events/knockout/UIKnockoutStartPopup.cpp
  rewards/bags/EquipTokenReveal.cpp
  rewards/bags/EquipToken.cpp
  rewards/bags/PiggyCoinSound.cpp
  rewards/bags/UIGenericItemToken.cpp
  rewards/bags/UIOpenBagPage.cpp
  rewards/panels/UIAcquisitionPackFeedback.cpp
  rewards/panels/UIAcquisitionFeedbackPopup.cpp
  rewards/panels/UIGenericPrizePopup.cpp
  rewards/panels/UIDailyBonusPanel.cpp
  rewards/panels/UIInfoTimedBagsPanel.cpp
  rewards/panels/UIPrizeItem.cpp
  rewards/panels/UIPrizeAcquiredPanel.cpp
  rewards/panels/UIWheelPanel.cpp
  rewards/panels/UIWheelPanelReveal.cpp
  rewards/panels/UIMinigamesPanel.cpp
  ranks/UILeagueWeeklyResultsItem.cpp
  ranks/UILeaderboardLastResults.cpp
  ranks/UILeaderboardInfoLeaguePanel.cpp
  ranks/UILeaderboardInfoLeagueBox.cpp
  ranks/UILeaderboardItem.cpp
  career/tiers/UIChallengeTiersPage.cpp
  career/tiers/UITierItem.cpp
  career/tiers/UITiersPage.cpp
  career/tiers/UITiersScroller.cpp
  minigames/UILuckyShotIngame.cpp
  minigames/UILuckyShotEnterPanel.cpp
  career/map/UIFriendsGroup.cpp
  career/map/Career3DManager.cpp
  minigames/challenges/CrossbarChallengeManager.cpp
  minigames/challenges/BoxTakedownChallengeManager.cpp
  minigames/trickshots/TrickshotsManager.cpp
  minigames/trickshots/TrickshotsBadge.cpp
  minigames/trickshots/UITrickshotPrizeItem.cpp
  minigames/trickshots/TrickshotsRewardProgressionHandler.cpp
  minigames/trickshots/UITrickshotsEnterPanel.cpp
  career/panels/UICareerTierPanel.cpp
  career/panels/UICareerRefillPanel.cpp
  clubs/pages/UIClubsSearchTab.cpp
  clubs/pages/UIClubsCreateTab.cpp
  career/prizes/UICareerRewardsEntry.cpp
  career/prizes/UICareerPrizeMenu.cpp
  career/prizes/UICareerScrollerPrizeRow.cpp
  ads/ui/UIShopFreeReward.cpp
  ads/ui/UIShopFreeCoins.cpp
  promotions/UIPOMSection.cpp
  promotions/UIPOMItem.cpp
  promotions/UIPromoSmallBadgeStateManager.cpp
  ads/UIFreeCashPopup.cpp
  ads/ReroraVideoAds.cpp
  ads/ryads/EventReport.cpp
  ads/ryads/Configurator.cpp
  ads/ryads/Placement.cpp
  lobby/UIOptionsPopupIngame.cpp
  lobby/UIOptionsPopup.cpp
  lobby/UIQuitConfirmPopup.cpp
  lobby/UIUserPanel.cpp
  lobby/UIUpgradeGamePanel.cpp
  match_ui/modes/UIUnlockGameplay.cpp
  match_ui/modes/UIModeSelectionPage.cpp
  match_ui/tutorial/popups/UIShootingRaceUnlockedPopup.cpp
  match_ui/tutorial/popups/UIFreeKicksUnlockedPopup.cpp
  match_ui/UIMatchMakingPage.cpp
  match_ui/UIIngamePage.cpp
  match_ui/UIMatchMakingPageAvatars.cpp
  match_ui/UIMatchMakingPageCards.cpp
  match_ui/UIRewardPage.cpp
  match_ui/UIRewardPageLeaving.cpp
  match_ui/UIRewardPagePanels.cpp
  match_ui/UIRewardPageRematch.cpp
  login/UILoginPage.cpp
  login/UIFakeLoginPanel.cpp
  app/LayerLiveBindings.cpp
  app/LayerRewardsBindings.cpp
  app/HeadlessPlayerFriends.cpp
  app/HeadlessPlayerFreeCash.cpp
  app/HeadlessPlayerProfile.cpp
  app/HeadlessPlayerAchievements.cpp
  app/AnalyticsHubBindings.cpp
  app/AnalyticsBindings.cpp
  app/BallsPanelSnapshotTour.cpp
  app/BallsPanelBindings.cpp
  app/CareerBindings.cpp
  app/SpecialEventsBindings.cpp
  app/SpecialEventPostMatchBindings.cpp
  # Shared pieces added after their folders' units were laid out.
  seasonpass/PrizeTrackParts.cpp
  seasonpass/UISeasonItemAnimationHandler.cpp
  customization/panels/PerkFeedbackFlight.cpp
)

# gcc warns of a type without linkage (a type of an anonymous namespace, a
# function's local type kept in a routine's frame) used by a type of a file
# that is not the unit's main file, as it would be in a header. In a unity unit
# every source is such a file, though none is included anywhere else.
function(freekick_unity_warnings target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# A product library compiled as a unity build: its sources spend most of their
# compile time in the same headers. Units gather up to eight sources of one
# folder, so a source that must stand alone (FREEKICK_UNITY_OWN_UNIT: it names a
# helper a neighbour also names) moves no other folder's units.
function(freekick_unity_library target)
  if(NOT FREEKICK_UNITY_LIBRARIES)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  freekick_unity_warnings(${target})
  get_target_property(sources ${target} SOURCES)
  set(seen_dirs)
  foreach(source ${sources})
    if(NOT source MATCHES "\\.cpp$" OR source MATCHES "/cmake/empty\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source})
    if(rel IN_LIST FREEKICK_UNITY_OWN_UNIT)
      continue()
    endif()
    get_filename_component(dir ${rel} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${dir}" dir_id)
    if(NOT DEFINED count_${dir_id})
      set(count_${dir_id} 0)
    endif()
    math(EXPR unit "${count_${dir_id}} / 8")
    math(EXPR count_${dir_id} "${count_${dir_id}} + 1")
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${dir_id}_${unit}")
  endforeach()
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
  # Test files spend most of their compile time in the same headers (the
  # test framework, the fixtures, the engine): compiled sixteen to a unit, the
  # suite builds in far less CPU time. Files whose helpers clash with a
  # neighbour's keep a unit of their own (FREEKICK_UNITY_OWN_UNIT).
  if(FREEKICK_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    freekick_unity_warnings(${name})
    foreach(test ${tests})
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${test})
      if(rel IN_LIST FREEKICK_UNITY_OWN_UNIT)
        set_source_files_properties(${test} TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  # Test files spend their compile time in templates they run once: unoptimised
  # they build in about half the time, and the code they test stays optimised.
  target_compile_options(${name} PRIVATE -O0)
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
