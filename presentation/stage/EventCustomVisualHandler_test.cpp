/*
 * Runs the event stage handler together with a real stage manager, while fake stage assets, a
 * fixed clock and a settable player level stand in for its surroundings. A shared fixture builds
 * four stages, two of them event stages, and gives the handler its tables. The tests then set a
 * trigger and check which stage is played, which items are put on and taken off, and which
 * listeners hear of a bundle. The saved player choice needs a preference store, so its test puts
 * the same fixture on a different base.
 */
#include "presentation/stage/EventCustomVisualHandler.h"

#include <gtest/gtest.h>

#include "app/PresentationBindings.h"
#include "controller/GameManager.h"
#include "engine/SceneManager.h"
#include "presentation/stage/CareerCustomStageHandler.h"
#include "presentation/stage/StadiumBadgesHandler.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/StageTestSupport.h"
#include "protocol/player.pb.h"
#include "testing/EngineFixture.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

using Handler = EventCustomVisualHandler;
using Prefs = RYPlayerPref::PlayerPrefWrapper;
// Fits in 32 bits (the limit is 2,147,483,647), so the casts of kNow plus or minus a few seconds
// to the int32_t window times keep their value.
constexpr int64_t kNow = 1'700'000'000;

// Base is a parameter so that the same stages and tables serve both the plain engine fixture and
// the one with a preference store. Since Base is a dependent type, its members have to be reached
// through this->.
template <class Base>
class VisualsFixture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    freekick::app::UnwiredList waiting;
    freekick::app::BindPresentationServices(waiting);
    // These two flags are static and outlive a test, so they are put back here; otherwise a mode
    // set by one test could change the stage chosen in the next.
    GameManager::isInCareerMode = false;
    GameManager::isInSpecialEventMode = false;
    StageGraphicManager::hooks().stageAssets = [this] { return &assets; };
    // The lambdas read the members at call time, so a test changes the clock or the level just by
    // assigning now or level. They are set after the services are bound, so that a binding cannot
    // replace them.
    Handler::hooks().unixNow = [this] { return now; };
    Handler::hooks().playerLevel = [this] { return level; };
    // Kept across the stage scenes a load brings in.
    engine::GameObject* keep = this->CreateObject("Managers");
    engine::SceneManager::DontDestroyOnLoad(keep);
    stages = this->CreateObject("Stages", keep)->template AddComponent<StageGraphicManager>();
    StageGraphicManager::StageMap map;
    auto add = [&](const char* name, const char* overrides) {
      auto s = std::make_shared<StageGraphicManager::StageConfiguration>();
      s->StageName = name;
      s->SceneBundleName = name;
      s->PossibleOverridesJson = overrides;
      map[name] = s;
    };
    // Each pair maps a trigger name to the stage that takes over. Stage_02 answers to both
    // triggers, Stage_03 to halloween alone.
    add("Stage_02", R"({"halloween": "Stage_Halloween", "winter": "Stage_Winter"})");
    add("Stage_03", R"({"halloween": "Stage_Halloween"})");
    add("Stage_Halloween", "");
    add("Stage_Winter", "");
    // Runs only once all four rows are in the map, because the overrides name other stages of that
    // map. Done inside add, Stage_02 would be interpreted before Stage_Halloween existed.
    for (auto& [n, s] : map) s->InterpretPossibleOverrides(map);
    stages->OnConfigDataParsed(map);
    handler = this->CreateObject("Visuals", keep)->template AddComponent<Handler>();
    Handler::InfoMap infos;
    // The first value is the lowest player level for the stage and the list holds the items it
    // requires. Winter asks for level 0 and has no list.
    infos["Stage_Halloween"] = {10, std::vector<int32_t>{901, 902}, "Stage_Halloween", "halloween_ui", "Stage_Halloween"};
    infos["Stage_Winter"] = {0, std::nullopt, "Stage_Winter", "winter_ui", "Stage_Winter"};
    // Only winter gets a default, and it is false. Halloween has no row, which counts as true.
    handler->OnConfigDataParsed(infos, std::map<std::string, bool>{{"winter", false}});
    // Lets the new components start; the calls recorded up to then are dropped, so a test sees
    // just the ones it causes.
    this->Step();
    assets.calls.clear();
  }
  FakeStageAssets assets;
  StageGraphicManager* stages = nullptr;
  Handler* handler = nullptr;
  int64_t now = kNow;
  int32_t level = 20;
};

class EventCustomVisualHandlerTest : public VisualsFixture<EngineFixture> {};

TEST_F(EventCustomVisualHandlerTest, ATriggerIsActiveUpToItsEndSecond) {
  // The end equals the current second, so this is the last moment of the window: still active,
  // with kNow - kNow = 0 seconds left.
  handler->Initialize("halloween", static_cast<int32_t>(kNow - 100), static_cast<int32_t>(kNow));
  EXPECT_TRUE(handler->IsCustomStadiumActive());
  EXPECT_EQ(handler->GetSecondsLeft(), 0);
  // Its interface art is asked for at high priority, and the event stage made downloadable.
  EXPECT_EQ(assets.calls, (std::vector<std::string>{"priority halloween_ui 2", "downloadable halloween_ui",
                                                    "load halloween_ui"}));
  // A window that opens one second from now does not count yet, and it also clears the trigger
  // that was active before.
  handler->Initialize("halloween", static_cast<int32_t>(kNow + 1), static_cast<int32_t>(kNow + 100));
  EXPECT_FALSE(handler->IsCustomStadiumActive());
  EXPECT_EQ(handler->currentOverrideTrigger, "");

  protocol::stadium_override_trigger trigger;
  trigger.set_stadium("winter");
  trigger.set_start_date(static_cast<int32_t>(kNow - 10));
  trigger.set_end_date(static_cast<int32_t>(kNow + 90));
  handler->OnServerDataReceived({trigger});
  EXPECT_EQ(handler->GetSecondsLeft(), 90);
  // An empty list from the server ends the running trigger, even though its window had 90 seconds
  // to go.
  handler->OnServerDataReceived({});
  EXPECT_FALSE(handler->IsCustomStadiumActive());
}

// A handler made after the configuration was parsed takes both tables when it starts.
class LateEventCustomVisualHandlerTest : public EngineFixture {};

// OnConfigDataParsed is not called here: the tables can only come from the parseCustomVisuals
// hook, asked when the handler starts. Level 5 meets the required 3, and winter_scene differs from
// the stage name, which shows that the row was used and not the fallback to the name.
TEST_F(LateEventCustomVisualHandlerTest, AHandlerStartedAfterTheParseTakesTheTablesItself) {
  Handler::hooks().playerLevel = [] { return 5; };
  Handler::hooks().parseCustomVisuals = [] {
    Handler::ParsedVisuals parsed;
    parsed.infos.emplace();
    (*parsed.infos)["Stage_Winter"] = {3, std::nullopt, "Stage_Winter", "winter_ui", "winter_scene"};
    parsed.triggerDefaults = std::map<std::string, bool>{{"winter", false}};
    return std::optional<Handler::ParsedVisuals>(std::move(parsed));
  };
  Handler* late = CreateObject("Visuals")->AddComponent<Handler>();
  Step();
  EXPECT_TRUE(late->CanPlayInStage("Stage_Winter"));
  EXPECT_EQ(late->GetSceneBundleName("Stage_Winter"), "winter_scene");
  ASSERT_TRUE(late->stadiumOverrideTriggerData);
  EXPECT_FALSE(late->stadiumOverrideTriggerData->at("winter"));
}

TEST_F(EventCustomVisualHandlerTest, TheStagePlayedFollowsTheTriggerTheFlagAndTheMode) {
  handler->Initialize("halloween", static_cast<int32_t>(kNow - 1), static_cast<int32_t>(kNow + 1000));
  EXPECT_EQ(handler->ComputeStageOverrides("Stage_02", false), "Stage_Halloween");
  EXPECT_EQ(handler->ComputeStageOverrides("Stage_03", false), "Stage_Halloween");
  // Below the event stage's level, or in a special-event match, the ordinary stage.
  level = 9;
  EXPECT_EQ(handler->ComputeStageOverrides("Stage_02", false), "Stage_02");
  level = 20;
  GameManager::isInSpecialEventMode = true;
  EXPECT_EQ(handler->ComputeStageOverrides("Stage_02", false), "Stage_02");
  // The second argument forces the override, so the event stage is returned even in the
  // special-event mode that blocked it one line earlier.
  EXPECT_EQ(handler->ComputeStageOverrides("Stage_02", true), "Stage_Halloween");
  GameManager::isInSpecialEventMode = false;
  handler->flag = false;
  EXPECT_EQ(handler->ComputeStageOverrides("Stage_02", false), "Stage_02");
  handler->flag = true;
  Handler::hooks().timedBagsTutorialDone = [] { return false; };
  EXPECT_EQ(handler->ComputeStageOverrides("Stage_02", false), "Stage_02");
  // Clears the hook so that its false answer does not carry over into the career checks.
  Handler::hooks().timedBagsTutorialDone = nullptr;
  // Career mode takes the career trigger.
  GameManager::isInCareerMode = true;
  // The halloween trigger is still set, yet career mode ignores it; with no career trigger the
  // ordinary stage stays.
  EXPECT_EQ(handler->ComputeStageOverrides("Stage_02", false), "Stage_02");
  handler->InitializeCareer("winter");
  EXPECT_EQ(handler->ComputeStageOverrides("Stage_02", false), "Stage_Winter");
  GameManager::isInCareerMode = false;

  EXPECT_EQ(handler->GetSceneBundleName("Stage_Winter"), "Stage_Winter");
  // A stage without a row falls back to its own name as the bundle name, but cannot be played as
  // an event stage.
  EXPECT_EQ(handler->GetSceneBundleName("Elsewhere"), "Elsewhere");
  EXPECT_FALSE(handler->CanPlayInStage("Elsewhere"));
  // Stage_02 has no row of its own; the package is that of Stage_Halloween, the stage its override
  // leads to.
  EXPECT_EQ(handler->GetCustomStadiumUIPackage("Stage_02"), "halloween_ui");
}

TEST_F(EventCustomVisualHandlerTest, EventItemsAreWornForTheMatchOnly) {
  std::vector<std::string> calls;
  auto& h = Handler::hooks();
  h.playerBestFitSlot = [](Handler::Character c) { return c == Handler::Character::Striker ? 1 : 2; };
  // Slot 2, the goalkeeper's, wears an official kit and is passed over, so both items go to slot 1
  // alone.
  h.playerSlotHasOfficialKit = [](int32_t slot) { return slot == 2; };
  h.playerEquip = [&](int32_t slot, int32_t item) { calls.push_back("equip " + std::to_string(slot) + " " + std::to_string(item)); };
  h.playerBestFitUnequip = [&](int32_t item, Handler::Character c) {
    calls.push_back("unequip " + std::to_string(item) + " " + std::to_string(static_cast<int>(c)));
  };
  handler->OnGameSessionStart("Stage_Halloween");
  EXPECT_EQ(calls, (std::vector<std::string>{"equip 1 901", "equip 1 902"}));
  calls.clear();
  handler->OnGameSessionFinished();
  // Taking off does not look at what was put on: two items times two characters gives four calls,
  // including the goalkeeper who was never dressed. The unequip hook must therefore accept an item
  // that is not worn.
  EXPECT_EQ(calls, (std::vector<std::string>{"unequip 901 5", "unequip 901 10", "unequip 902 5", "unequip 902 10"}));
  EXPECT_EQ(handler->savedStageName, "");
}

TEST_F(EventCustomVisualHandlerTest, TheOpponentWaitEndsAtFourSeconds) {
  // OnOpponentCustomizeStarts takes no stage name, so the event stage has to be loaded first for
  // its required items to be found.
  stages->LoadStage("Stage_Halloween", false, false, nullptr);
  std::vector<std::string> calls;
  auto& h = Handler::hooks();
  // The opponent's items never finish loading, which leaves the timeout as the only way out of the
  // wait.
  h.opponentAllEquippedItemsLoaded = [] { return false; };
  h.opponentBestFitSlot = [](Handler::Character c) { return static_cast<int32_t>(c); };
  h.opponentWearsOfficialKit = [](Handler::Character c) { return c == Handler::Character::Goalkeeper; };
  h.opponentWears = [](Handler::Character, int32_t item) { return item == 902; };
  h.opponentEquip = [&](int32_t slot, int32_t item) { calls.push_back(std::to_string(slot) + ":" + std::to_string(item)); };
  handler->OnOpponentCustomizeStarts();
  EXPECT_TRUE(handler->WaitingForCustomization);
  // 3.9 seconds is still under the limit of 4.0; the next 0.2 brings the total to 4.1 and ends the
  // wait.
  StepSeconds(3.9);
  EXPECT_TRUE(handler->WaitingForCustomization);
  StepSeconds(0.2);
  EXPECT_FALSE(handler->WaitingForCustomization);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Timeout...."));
  // Dressing goes ahead after the timeout. The goalkeeper is skipped for the official kit and 902
  // is already worn, so only 901 on the striker's slot 5 remains.
  EXPECT_EQ(calls, (std::vector<std::string>{"5:901"}));
}

// A listener of both kinds that can leave while it is told.
class Listener : public Handler::IStadiumBadgesBundleDataListener, public Handler::ICareerCustomStadiumBundleDataListener {
 public:
  Listener(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
  void OnNewBadgesBundleDataLoaded(const std::string& b, const std::shared_ptr<StadiumBadgesHandler>&) override {
    log.push_back(name + " badges " + b);
    // Runs in the middle of the handler's notification loop, so a test can change the listener
    // list while it is being walked.
    if (leave) leave();
  }
  void OnNewCustomStadiumBundleDataLoaded(const std::string& b, const std::shared_ptr<CareerCustomStageHandler>& d) override {
    log.push_back(name + " stadium " + b + " " + std::to_string(d->chapterId));
  }
  void OnNewCustomStadiumBundleDataUnLoaded(const std::string& b) override { log.push_back(name + " gone " + b); }
  std::string name;
  std::vector<std::string>& log;
  std::function<void()> leave;
};

TEST_F(EventCustomVisualHandlerTest, BundleContentsReachTheirListenersLastRegisteredFirst) {
  std::vector<std::string> log;
  Listener a("a", log), b("b", log), c("c", log);
  handler->Subscribe(static_cast<Handler::IStadiumBadgesBundleDataListener*>(&a), {"halloween_ui"});
  // Subscribing twice for the same bundle must not lead to two calls: a appears once among the
  // badge entries below.
  handler->Subscribe(static_cast<Handler::IStadiumBadgesBundleDataListener*>(&a), {"halloween_ui"});
  handler->Subscribe(static_cast<Handler::IStadiumBadgesBundleDataListener*>(&b), {"halloween_ui"});
  handler->Subscribe(static_cast<Handler::IStadiumBadgesBundleDataListener*>(&c), {"halloween_ui"});
  handler->Subscribe(static_cast<Handler::ICareerCustomStadiumBundleDataListener*>(&a), {"halloween_ui"});
  // c takes b out while it is told: b is not called.
  c.leave = [&] { handler->Unsubscribe(static_cast<Handler::IStadiumBadgesBundleDataListener*>(&b)); };
  handler->DownloadBundles({"halloween_ui"});
  // The type inside each asset decides who is told: the first goes to the badge listeners, the
  // second to the stadium listeners, and the unknown type is ignored.
  assets.Arrive("halloween_ui",
                {{"badges.json", R"({"type": "StadiumBadgesHandler", "fields": {"allSpritesToUsage": [{"usageName": "mm"}]}})"},
                 {"stadium.json", R"({"type": "CareerCustomStageHandler", "fields": {"chapterId": 3}})"},
                 {"other.json", R"({"type": "Something"})"}});
  EXPECT_EQ(log, (std::vector<std::string>{"c badges halloween_ui", "a badges halloween_ui", "a stadium halloween_ui 3"}));
  EXPECT_NE(handler->GetCareerCustomStadiumHandler("halloween_ui"), nullptr);
  EXPECT_EQ(handler->GetSpriteFromBadgesHandler("halloween_ui", "nope"), nullptr);
  log.clear();
  handler->OnBundleUnloaded("halloween_ui");
  // Only the stadium listener interface has an unload call, so the badge subscriptions hear
  // nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"a gone halloween_ui"}));
  // The stored assets stay; a bundle whose listeners all left is dropped.
  EXPECT_NE(handler->GetCareerCustomStadiumHandler("halloween_ui"), nullptr);
  handler->Unsubscribe(static_cast<Handler::ICareerCustomStadiumBundleDataListener*>(&a), {"halloween_ui"});
  EXPECT_EQ(handler->allCustomStadiumBundleDataListeners.count("halloween_ui"), 0u);
  EXPECT_EQ(assets.listeners.size(), 1u);
}

class EventFlagTest : public VisualsFixture<PreferenceStoreFixture> {
 protected:
  void SetUp() override {
    VisualsFixture<PreferenceStoreFixture>::SetUp();
    // The handler already exists when the user's data is initialised, and the pump waits until
    // that has finished, so the test can write preferences at once.
    StartShared();
    Prefs::InitializeUser("player-1");
    ASSERT_TRUE(Pump([] { return Prefs::IsUserDataInitialized(); }));
  }
};

TEST_F(EventFlagTest, ASavedChoiceHoldsForItsTriggerOnly) {
  Prefs::SaveString(Handler::USER_DATA_KEY, std::string("halloween,False"));
  // Raised by hand so that the handler reads the string just stored, in the form trigger name,
  // comma, True or False.
  Prefs::OnUserDataLoaded().Invoke();
  ASSERT_TRUE(handler->userDataLoaded);
  // The saved name matches this trigger, so the saved False wins over the default of true.
  handler->Initialize("halloween", static_cast<int32_t>(kNow - 1), static_cast<int32_t>(kNow + 1));
  EXPECT_FALSE(handler->Flag());
  // Another trigger: its default, true without a row.
  handler->Initialize("easter", static_cast<int32_t>(kNow - 1), static_cast<int32_t>(kNow + 1));
  EXPECT_TRUE(handler->Flag());
  handler->Initialize("winter", static_cast<int32_t>(kNow - 1), static_cast<int32_t>(kNow + 1));
  EXPECT_FALSE(handler->Flag());
  handler->SetFlag(true);
  // One key holds one choice: saving for winter replaces the one stored for halloween.
  EXPECT_EQ(Prefs::GetString(Handler::USER_DATA_KEY, ""), "winter,True");
  // A damaged value reads as no saved choice.
  Prefs::SaveString(Handler::USER_DATA_KEY, std::string("garbage"));
  Prefs::OnUserDataLoaded().Invoke();
  EXPECT_EQ(handler->lastUserDataSavedTriggerName, "");
  // The flag was true after SetFlag; with the saved choice unreadable it is worked out again and
  // falls back to winter's default, false.
  EXPECT_FALSE(handler->Flag());
}

}  // namespace
