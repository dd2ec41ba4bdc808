/*
 * Drives an AppStateManager through navigation, overrides, parentheses and extra states, checking
 * both the resulting history and the notifications sent. The fixture builds a manager for each
 * test and subscribes one recorder to both listener interfaces. The recorder turns each callback
 * into a line of text, so a test can compare a whole sequence and notice calls that must not
 * happen. The last two tests need no manager: they check the state names and the type registry.
 */
#include "core/state/AppStateManager.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TypeRegistry.h"
#include "testing/EngineFixture.h"

namespace {

using namespace StateManagement;

// One object implements both interfaces, so a single list keeps the relative order of state and
// extra-state events. A minor of none is written as *, so entering IngameOptions from no step
// reads "minor *>IngameOptions".
struct StateRecorder : AppStateManager::IStateListener, AppStateManager::IExtraStateListener {
  explicit StateRecorder(std::string tag = "") : tag(std::move(tag)) {}
  void OnMajorStateChanged(State oldState, State newState) override {
    calls.push_back(tag + "major " + ToString(oldState) + ">" + ToString(newState));
  }
  void OnMinorStateChanged(const MinorState& oldName, const MinorState& newName) override {
    calls.push_back(tag + "minor " + oldName.value_or("*") + ">" + newName.value_or("*"));
  }
  void OnExtraStateAdded(const ExtraStateData& data) override { calls.push_back(tag + "add " + ToString(data.extraState)); }
  void OnExtraStateRemoved(ExtraState kind) override { calls.push_back(tag + "remove " + ToString(kind)); }
  std::string tag;
  std::vector<std::string> calls;
};

// Reduces the history to its major states, oldest first, so navigation can be compared without
// listing minor steps.
std::vector<State> Majors(const AppStateManager& m) {
  std::vector<State> out;
  for (const auto& s : m.statesCronicles()) out.push_back(s.MajorState());
  return out;
}

class AppStateManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    manager_ = CreateWith<AppStateManager>("AppStateManager");
    // The recorder converts to both listener types, so a plain pointer would make the overloaded
    // Subscribe ambiguous; each cast picks one overload.
    manager_->Subscribe(static_cast<AppStateManager::IStateListener*>(&recorder_));
    manager_->Subscribe(static_cast<AppStateManager::IExtraStateListener*>(&recorder_));
  }
  AppStateManager* manager_ = nullptr;
  StateRecorder recorder_;
};

TEST_F(AppStateManagerTest, StartsInApplicationLoadingAndIsTheManagerInstance) {
  EXPECT_EQ(Manager<AppStateManager>::Get(), manager_);
  EXPECT_TRUE(manager_->CurrentStep().EqualsTo(StepDescription(State::ApplicationLoading, std::nullopt)));
  EXPECT_FALSE(manager_->HasPreviousMajorState(false));
  // With one state holding one step there is nowhere to go back to, so Back adds nothing and
  // notifies nobody even though major moves are allowed.
  manager_->Back(true, false, false);
  EXPECT_EQ(manager_->statesCronicles().size(), 1u);
  EXPECT_EQ(manager_->CurrentState().GetStepsCount(), 1);
  EXPECT_TRUE(recorder_.calls.empty());
}

TEST_F(AppStateManagerTest, ChangeStateAppendsMajorsAndStepsAndNotifies) {
  manager_->ChangeState(State::ApplicationLoading, std::nullopt);  // same step: nothing
  EXPECT_TRUE(recorder_.calls.empty());
  manager_->ChangeState(State::MainPage, std::nullopt);
  manager_->ChangeState(State::Shop, std::nullopt);
  // Back appends the earlier state instead of popping the current one, so the history grows from
  // three entries to four.
  manager_->Back(true, false, false);
  EXPECT_EQ(Majors(*manager_), (std::vector<State>{State::ApplicationLoading, State::MainPage, State::Shop, State::MainPage}));
  EXPECT_EQ(recorder_.calls.back(), "major Shop>MainPage");

  manager_->ChangeMinorState("Swiping");
  manager_->ChangeMinorState("CanTapCards");
  // Each Back appends the step just behind the current one. After none, Swiping, CanTapCards the
  // first call adds Swiping; the second then finds CanTapCards behind it and adds that, so two
  // calls end where they began and never reach none.
  manager_->Back(false, false, false);
  manager_->Back(false, false, false);
  const auto& steps = manager_->CurrentState().minorStates();
  EXPECT_EQ(steps, (std::vector<MinorState>{std::nullopt, "Swiping", "CanTapCards", "Swiping", "CanTapCards"}));
  EXPECT_EQ(recorder_.calls.back(), "minor Swiping>CanTapCards");
}

TEST_F(AppStateManagerTest, OverridingStateHidesHistoryChangesUntilRemoved) {
  manager_->ChangeState(State::MainPage, std::nullopt);
  recorder_.calls.clear();
  manager_->SetOverridingState(State::Ingame_Pause, std::nullopt);
  // The history moves on to Shop beneath the pause, but listeners hear nothing because the state
  // in force is still Ingame_Pause.
  manager_->ChangeState(State::Shop, std::nullopt);
  EXPECT_EQ(manager_->CurrentMajor(), State::Ingame_Pause);
  EXPECT_EQ(manager_->GetState(true).MajorState(), State::Shop);
  // Setting the same major again adds a step to the override in force, so only a minor change is
  // reported and Back has a step to return to.
  manager_->SetOverridingState(State::Ingame_Pause, "IngameOptions");
  EXPECT_TRUE(manager_->IsInMinorState("IngameOptions", false));
  EXPECT_TRUE(manager_->IsInMinorState(std::nullopt, true));
  // Back inside the overriding state walks its steps, then leaves it only when allowed.
  manager_->Back(true, false, false);
  EXPECT_TRUE(manager_->IsInMinorState(std::nullopt, false));
  manager_->Back(true, false, false);
  EXPECT_TRUE(manager_->HasOverridingState());  // the step list grew; Back alternates
  // Removal reports a single major change from the pause to Shop, the state reached while hidden,
  // and no separate minor change although IngameOptions gives way to none.
  manager_->RemoveOverridingState();
  EXPECT_EQ(recorder_.calls,
            (std::vector<std::string>{"major MainPage>Ingame_Pause", "minor *>IngameOptions", "minor IngameOptions>*",
                                      "minor *>IngameOptions", "major Ingame_Pause>Shop"}));
}

TEST_F(AppStateManagerTest, OverridingWithTheTopStepNotifiesNothing) {
  manager_->ChangeState(State::MainPage, "CanOpenBag");
  recorder_.calls.clear();
  // The override equals the step already in force, so neither setting nor removing it changes what
  // listeners would see.
  manager_->SetOverridingState(State::MainPage, "CanOpenBag");
  EXPECT_TRUE(recorder_.calls.empty());
  manager_->RemoveOverridingState();
  EXPECT_TRUE(recorder_.calls.empty());
  manager_->SetOverridingState(State::Ingame_Pause, std::nullopt);
  // This override has a single step, so Back cannot move inside it, and the third argument lets it
  // drop the override instead.
  manager_->Back(false, false, true);
  EXPECT_FALSE(manager_->HasOverridingState());
}

TEST_F(AppStateManagerTest, ParenthesesReturnToWhereTheyWereOpened) {
  manager_->ChangeState(State::MainPage, "CanOpenBag");
  manager_->OpenParenthesis("Shop", true).ChangeState(State::Shop, std::nullopt);
  manager_->ChangeMinorState("Tab_Coins");
  manager_->OpenParenthesis("UserProfile", true).ChangeState(State::UserProfilePanel, std::nullopt);
  // Shop lies below UserProfile on the stack, so closing it drops both and returns to the step
  // where Shop was opened, not to Tab_Coins, where UserProfile was opened.
  manager_->CloseParenthesis("Shop");
  EXPECT_TRUE(manager_->parenthesis().empty());
  EXPECT_TRUE(manager_->IsInStep(State::MainPage, "CanOpenBag", false));

  manager_->OpenParenthesis("Shop", true);
  manager_->OpenParenthesis("Shop", true);
  EXPECT_EQ(manager_->parenthesis().size(), 1u);
  // The flag compares with the top entry only. Shop directly on Shop was skipped above, but with
  // Balls on top it is pushed again, giving Shop, Balls, Shop.
  manager_->OpenParenthesis("Balls", true).OpenParenthesis("Shop", true);
  EXPECT_EQ(manager_->parenthesis().size(), 3u);

  const size_t before = manager_->statesCronicles().size();
  manager_->CloseParenthesis("Missing");  // empties the stack, changes nothing
  EXPECT_TRUE(manager_->parenthesis().empty());
  EXPECT_EQ(manager_->statesCronicles().size(), before);

  manager_->OpenParenthesis().OpenParenthesis("A", false).OpenParenthesis("B", false);
  // Removing A also takes B, which was opened after it, and leaves the unnamed entry at the bottom
  // for the call without a name.
  manager_->RemoveParenthesis("A");
  EXPECT_EQ(manager_->parenthesis().size(), 1u);
  manager_->RemoveParenthesis();
  EXPECT_TRUE(manager_->parenthesis().empty());
}

TEST_F(AppStateManagerTest, PreviousStepsWalkAcrossStates) {
  manager_->ChangeState(State::MainPage, "CanUnlockBag");
  manager_->ChangeMinorState("CanOpenBag");
  manager_->ChangeState(State::OpenBagPage, "AnimationOnGoing");
  manager_->ChangeMinorState("CanTapCards");
  // The distance counts steps across majors: 0 is CanTapCards, 1 AnimationOnGoing, 2 CanOpenBag
  // and 3 CanUnlockBag.
  EXPECT_TRUE(manager_->GetPreviousStep(3, false).EqualsTo(StepDescription(State::MainPage, "CanUnlockBag")));
  EXPECT_TRUE(manager_->GetPreviousStep(1, false).EqualsTo(StepDescription(State::OpenBagPage, "AnimationOnGoing")));
  EXPECT_TRUE(manager_->GetPreviousStep(0, false).EqualsTo(StepDescription(State::OpenBagPage, "CanTapCards")));
  // Going past the oldest step yields a default step, Undefined with no minor, rather than an
  // error.
  EXPECT_TRUE(manager_->GetPreviousStep(99, false).EqualsTo(StepDescription()));
  EXPECT_TRUE(manager_->WasInStep(State::OpenBagPage, "AnimationOnGoing", false));
  EXPECT_TRUE(manager_->WasInMajorState(State::MainPage, false));
  EXPECT_EQ(manager_->GetPreviousMajorState(2, false)->MajorState(), State::ApplicationLoading);
  EXPECT_FALSE(manager_->GetPreviousMajorState(3, false).has_value());
  // The index is the negated distance to the oldest major, so three states give -2.
  EXPECT_EQ(manager_->GetOlderMajorStateIdx(false), -2);

  // The override acts as one more state at distance 0 and pushes the history back by one:
  // OpenBagPage moves to distance 1 and the oldest index from -2 to -3.
  manager_->SetOverridingState(State::Ingame_Pause, std::nullopt);
  EXPECT_EQ(manager_->GetPreviousMajorState(false)->MajorState(), State::OpenBagPage);
  EXPECT_EQ(manager_->GetPreviousMajorState(0, false)->MajorState(), State::Ingame_Pause);
  EXPECT_TRUE(manager_->GetPreviousStep(false).EqualsTo(StepDescription(State::OpenBagPage, "CanTapCards")));
  EXPECT_EQ(manager_->GetOlderMajorStateIdx(false), -3);
}

TEST_F(AppStateManagerTest, IsInStateParsesTheTextForm) {
  manager_->ChangeState(State::MainPage, "CanOpenBag");
  EXPECT_TRUE(manager_->IsInState("MainPage|CanOpenBag", false));
  // Text without a separator means a minor of none, so it does not match while CanOpenBag is the
  // step.
  EXPECT_FALSE(manager_->IsInState("MainPage", false));
  manager_->ChangeMinorState(std::nullopt);
  EXPECT_TRUE(manager_->IsInState("MainPage", false));
  EXPECT_TRUE(manager_->IsInState("9|", false) == false);  // empty minor is not none
  EXPECT_EQ(manager_->CurrentState().ToString(), "MainPage");
  EXPECT_EQ(AppState(State::Shop, "Tab_Coins").ToString(), "Shop|Tab_Coins");
  EXPECT_EQ(AppState("Shop|Tab_Coins|ignored").MinorState(), "Tab_Coins");

  EXPECT_THROW(manager_->IsInState("", false), std::invalid_argument);
  try {
    AppState bad("NoSuchPage|x");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()),
              "stringState must contain a valid AppState description, so the major state part must be a valid "
              "\"State\" enum");
    // rethrow_if_nested does nothing when no exception is nested, so this holds only if the
    // constructor wrapped an inner invalid_argument in the outer one.
    EXPECT_THROW(std::rethrow_if_nested(e), std::invalid_argument);
  }
}

TEST_F(AppStateManagerTest, ExtraStatesAndListenerOrder) {
  StateRecorder later("later ");
  manager_->Subscribe(static_cast<AppStateManager::IExtraStateListener*>(&later));
  manager_->Subscribe(static_cast<AppStateManager::IExtraStateListener*>(&later));  // once only
  manager_->AddExtraState(ExtraState::FriendOnlineNotice);
  manager_->AddExtraState(ExtraState::FriendOnlineNotice);
  manager_->AddExtraState(ExtraState::ChallengeSentNotice);
  EXPECT_EQ(manager_->GetStateAsString("Extra"), "FriendOnlineNotice");
  // One call removes both FriendOnlineNotice entries but sends a single removal notice, which
  // leaves ChallengeSentNotice as the first entry.
  manager_->RemoveExtraState(ExtraState::FriendOnlineNotice);
  manager_->RemoveExtraState(ExtraState::ChallengeReceivedNotice);  // absent: silent
  EXPECT_EQ(manager_->GetExtraStatesNumber(), 1);
  EXPECT_EQ(manager_->GetExtraState()->extraState, ExtraState::ChallengeSentNotice);
  EXPECT_EQ(manager_->GetExtraState(5), nullptr);
  EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"add FriendOnlineNotice", "add FriendOnlineNotice",
                                                       "add ChallengeSentNotice", "remove FriendOnlineNotice"}));
  // Three additions and one removal make four lines; a second subscription that took effect would
  // have doubled them.
  EXPECT_EQ(later.calls.size(), 4u);

  std::vector<std::string> order;
  struct Named : AppStateManager::IStateListener {
    Named(std::vector<std::string>& o, std::string n) : out(o), name(std::move(n)) {}
    void OnMajorStateChanged(State, State) override { out.push_back(name); }
    void OnMinorStateChanged(const MinorState&, const MinorState&) override {}
    std::vector<std::string>& out;
    std::string name;
  } first(order, "first"), second(order, "second");
  // Named implements only the state interface, so this overload needs no cast.
  manager_->Subscribe(&first);
  manager_->Subscribe(&second);
  manager_->ChangeState(State::Options, std::nullopt);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  manager_->Unsubscribe(&first);
  EXPECT_FALSE(manager_->IsSubscribed(&first));
}

TEST_F(AppStateManagerTest, ClearHistoryKeepsTheTopAndDumpsReadBack) {
  manager_->ChangeState(State::MainPage, std::nullopt);
  manager_->ChangeMinorState("A");
  manager_->ChangeState(State::Shop, "B");
  // The limit keeps the newest two states, dropping ApplicationLoading. Steps are joined by > with
  // * for none, and states by an arrow.
  EXPECT_EQ(manager_->StringDump(2), "MainPage: * > A; --> Shop: B");
  manager_->SetOverridingState(State::Ingame_Pause, "QuitConfirmation");
  // The limit of 1 applies to the history alone; the overriding state's text follows in addition
  // to it.
  EXPECT_EQ(manager_->StringDump(1), "Shop: BIngame_Pause: QuitConfirmation");
  manager_->OpenParenthesis();
  // Parentheses hold indices into the history, so they are emptied along with it, while the
  // override is stored apart and stays in force.
  manager_->ClearHistory();
  EXPECT_EQ(Majors(*manager_), std::vector<State>{State::Shop});
  EXPECT_TRUE(manager_->parenthesis().empty());
  EXPECT_TRUE(manager_->HasOverridingState());
  EXPECT_EQ(manager_->GetStateAsString("Major"), "Ingame_Pause");
  EXPECT_EQ(manager_->GetStateAsString(std::nullopt), "Ingame_Pause|QuitConfirmation");
}

TEST(StateNamesTest, NamesAndNumbersRoundTrip) {
  EXPECT_EQ(ToString(State::Undefined), "Undefined");
  EXPECT_EQ(ToString(State::UIWaitingPanel), "UIWaitingPanel");
  // These fixed numbers catch an enumerator inserted or removed earlier in the list, which would
  // shift the later values.
  EXPECT_EQ(static_cast<int32_t>(State::UIWaitingPanel), 75);
  EXPECT_EQ(static_cast<int32_t>(State::Ingame_Pause), 58);
  // This also proves the names distinct, because a repeated name would parse to its first position
  // and fail for the later one.
  for (int32_t i = 0; i < kStateCount; ++i) EXPECT_EQ(ParseState(ToString(static_cast<State>(i))), static_cast<State>(i));
  EXPECT_EQ(ParseState("9"), State::MainPage);
  // 76 is the state count, one past the last valid number, and the next check shows that names are
  // case-sensitive.
  EXPECT_FALSE(ParseState("76").has_value());
  EXPECT_FALSE(ParseState("mainpage").has_value());
}

}  // namespace

namespace {

// Looks the type up by its text name and checks that it counts as a Component, without creating an
// instance.
TEST(AppStateManagerRegistryTest, SceneDataCanCreateTheManagerByName) {
  EXPECT_TRUE(engine::TypeRegistry::Instance().IsA<engine::Component>("AppStateManager"));
}

}  // namespace
