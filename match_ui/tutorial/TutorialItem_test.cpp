/*
 * Drives the tutorial items frame by frame and checks their looks, clicks and fades. The fixture
 * puts the player at level 4 with the career opening at 5, so one level-up crosses the lock. No
 * connection is made, so the items run offline; Item therefore turns lockedOffline off to let the
 * other looks show. Times are chosen on either side of the delays, which makes each wait land
 * clearly before or after a change.
 */
#include "match_ui/tutorial/TutorialItem.h"

#include <string>

#include <gtest/gtest.h>

#include "career/core/CareerManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match_ui/tutorial/GoalkeepingTutorial.h"
#include "match_ui/tutorial/TutorialButton.h"
#include "match_ui/tutorial/TutorialInvisibleItem.h"
#include "match_ui/tutorial/TutorialLockedButton.h"
#include "controller/TutorialManager.h"
#include "match_ui/tutorial/TutorialStandInStates.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "testing/EngineFixture.h"

namespace {

// Counts the clicks that reach it. Count is listed in the message table because a persistent call
// finds its method by name; the base table is passed along so the inherited messages stay.
class ClickCounter : public engine::MonoBehaviour {
 public:
  int32_t clicks = 0;
  void Count() { ++clicks; }
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                            {engine::Message("Count", &ClickCounter::Count)});
    return table;
  }
};
ENGINE_REGISTER_TYPE(ClickCounter, engine::Component);

class TutorialItemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    player_ = CreateWith<PlayerData>("player");
    player_->userData.SetLevel(4);
    career_ = CreateWith<CareerManager>("career");
    career_->SetCareerUnlockLevel(5);
    manager_ = CreateWith<TutorialManager>("TutorialManager");
    // Without this UnlockRoutine would skip its delay and the "unlock" look.
    manager_->AnimateItems(true);
  }

  // An item on a fresh object with the item animator, created inactive so its scene data is in place when it wakes.
  template <class T = TutorialItem>
  T* Item(TutorialItem::UnlockType type, float delay = 0.5f, std::string sound = "menu_career_unlocked") {
    engine::GameObject* go = CreateObject("Item");
    go->SetActive(false);
    go->AddComponent<engine::ui::RectTransform>();
    go->AddComponent<engine::Animator>()->SetController("TutorialItem");
    T* item = go->AddComponent<T>();
    item->unlockType = type;
    item->unlockDelay = delay;
    item->unlockAudioClipName = std::move(sound);
    // Online looks: the offline flag is tested on its own.
    item->lockedOffline = false;
    go->SetActive(true);
    return item;
  }
  static std::string Look(const TutorialItem& item) {
    // Reads the state from the animator itself, not the item's record of the last look, so a look
    // that was chosen but never played is noticed. An item without an animator gives an empty
    // string.
    return item.myAnimator ? (item.myAnimator->GetCurrentAnimatorStateInfo(0).IsName("unlock")   ? "unlock"
                              : item.myAnimator->GetCurrentAnimatorStateInfo(0).IsName("locked") ? "locked"
                              : item.myAnimator->GetCurrentAnimatorStateInfo(0).IsName("idle")   ? "idle"
                              : item.myAnimator->GetCurrentAnimatorStateInfo(0).IsName("offline") ? "offline"
                                                                                                  : "other")
                           : "";
  }
  // Whether a source was given the clip (a short clip may have ended already).
  static bool Heard(const std::string& clip) {
    const GameAudioManager* audio = GameAudioManager::Instance();
    if (audio == nullptr) return false;
    for (const engine::AudioSource* source : audio->PooledSources()) {
      // A source may have no clip yet, so that is checked before the name.
      if (source->clip() != nullptr && source->clip()->name() == clip) return true;
    }
    return false;
  }
  // A manager whose current state is a goalkeeping tutorial.
  void InGoalkeepingTutorial() {
    // The old manager is destroyed at once, so it is gone before its replacement is added.
    engine::DestroyImmediate(manager_->gameObject());
    engine::GameObject* root = CreateObject("Tutorials");
    // Kept inactive until the state has its id, so the manager wakes with the state ready to be
    // found.
    root->SetActive(false);
    auto* state = CreateObject("Goalkeeping", root)->AddComponent<GoalkeepingTutorial>();
    state->id = 6;
    manager_ = root->AddComponent<TutorialManager>();
    root->SetActive(true);
    manager_->AnimateItems(true);
    // A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_TRUE(TutorialManager::GoToState(6));
    // Set again so that unlock animations are on whatever entering the state did to the setting.
    manager_->AnimateItems(true);
  }

  PlayerData* player_ = nullptr;
  CareerManager* career_ = nullptr;
  TutorialManager* manager_ = nullptr;
};

TEST_F(TutorialItemTest, ACareerLockPassedByALevelUpWaitsLockedThenUnlocksWithItsSound) {
  // The sound is played only through an existing GameAudioManager, so one is loaded first.
  ASSERT_NE(engine::Instantiate(engine::Template::Load("GameAudioManager")), nullptr);
  GameAudioManager::Instance()->EnableSounds();
  struct Case {
    const char* state;
    bool sound;
  };
  // The silent case first: a clip once given to a source stays on it.
  for (const Case& c : {Case{"GoalkeepingTutorial", false}, Case{"", true}}) {
    SCOPED_TRACE(c.state);
    // Back to 4 before the item wakes, since Awake records the level that the later rise is
    // measured from.
    player_->userData.SetLevel(4);
    TutorialItem* item = Item(TutorialItem::UnlockType::MinLevelCareer);
    Step();
    EXPECT_EQ(item->unlockMinLevel, 5);
    EXPECT_FALSE(item->usable);
    EXPECT_EQ(Look(*item), "locked");

    if (*c.state != '\0') {
      InGoalkeepingTutorial();
    } else {
      // The item's last known level is still 4, below 5, so the end of the tutorials alone does
      // not unlock it.
      manager_->EndTutorials();
      manager_->AnimateItems(true);
    }
    player_->userData.SetLevel(5);
    // The item does not watch the level; the check finds 5 after 4 and starts the 0.5 second
    // delay.
    item->CheckUnlockState();
    EXPECT_TRUE(item->isUnlocking);
    // 0.4 of the 0.5 seconds have passed, so the item must still be locked.
    StepSeconds(0.4);
    EXPECT_FALSE(item->usable);
    EXPECT_EQ(Look(*item), "locked");
    // Now 0.6 seconds in total, past the delay.
    StepSeconds(0.2);
    EXPECT_TRUE(item->usable);
    EXPECT_EQ(Look(*item), "unlock");
    EXPECT_EQ(Heard("menu_career_unlocked"), c.sound);
  }
}

TEST_F(TutorialItemTest, WithUnlockAnimationsOffTheItemTurnsUsableAtOnceAndIdles) {
  TutorialItem* item = Item(TutorialItem::UnlockType::MinLevelCareer);
  Step();
  // Turned off after the item woke: the check reads the setting again, so the new value counts.
  manager_->AnimateItems(false);
  player_->userData.SetLevel(5);
  item->CheckUnlockState();
  Step();
  EXPECT_TRUE(item->usable);
  EXPECT_FALSE(item->isUnlocking);
  EXPECT_EQ(Look(*item), "idle");
}

TEST_F(TutorialItemTest, AnOfflineItemPlaysItsOfflineLookOnceInsteadOfRestartingIt) {
  TutorialItem* item = Item(TutorialItem::UnlockType::TutorialOnly);
  item->lockedOffline = true;
  // Usable and without a lock, the item would idle; being offline takes precedence.
  item->SetUsable(true, false);
  // No connection in this test: offline.
  EXPECT_FALSE(item->IsConnected);
  EXPECT_EQ(Look(*item), "offline");
  // Update sets the look again on each offline frame. If that replayed the animation, its time
  // would be back at zero below.
  StepFrames(3);
  const engine::AnimatorStateInfo state = item->myAnimator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(state.IsName("offline"));
  EXPECT_GT(state.normalizedTime, 0.0f);
}

TEST_F(TutorialItemTest, AButtonForwardsItsClicksOnlyWhileUsable) {
  // Offline, a click can be forwarded only if lockedOffline is off. An unusable item also needs
  // forcedActiveOffline and no locked look, as in the third case. The fourth goes on to the locked
  // feedback, which needs an animator and a connection, so nothing happens.
  struct Case {
    const char* name;
    bool usable, lockGfx, lockedOffline, forcedActiveOffline;
    int32_t forwarded;
  };
  // Offline throughout (no connection here).
  for (const Case& c : {Case{"usable, reachable offline", true, false, false, false, 1},
                        Case{"usable but locked offline", true, false, true, false, 0},
                        Case{"forced active offline, no locked look", false, false, false, true, 1},
                        Case{"forced active offline, locked look", false, true, false, true, 0},
                        Case{"not usable, no locked look", false, false, false, false, 0}}) {
    SCOPED_TRACE(c.name);
    auto* counter = CreateWith<ClickCounter>("Counter");
    engine::GameObject* go = CreateObject("Button");
    // Inactive until the click call is in place, because Awake takes the calls over once.
    go->SetActive(false);
    go->AddComponent<engine::ui::RectTransform>();
    auto* button = go->AddComponent<engine::ui::Button>();
    // The click the scene data gave the button, taken over by the item when it wakes.
    engine::ui::PersistentCall call;
    call.target = counter->gameObject();
    call.method = "Count";
    button->onClick.AddPersistentCall(call);
    auto* item = go->AddComponent<TutorialButton>();
    go->SetActive(true);
    ASSERT_EQ(item->clickFoward.size(), 1u);
    // Set after waking, then applied by SetUsable; no frame runs before the click, so the item is
    // exactly as the case describes.
    item->lockedOffline = c.lockedOffline;
    item->forcedActiveOffline = c.forcedActiveOffline;
    item->SetUsable(c.usable, c.lockGfx);
    button->onClick.Invoke();
    EXPECT_EQ(counter->clicks, c.forwarded);
  }
}

TEST_F(TutorialItemTest, ALockedButtonMadeInteractableIsLockedAgainNextFrame) {
  engine::GameObject* go = CreateObject("Locked");
  go->AddComponent<engine::ui::RectTransform>();
  auto* button = go->AddComponent<engine::ui::Button>();
  auto* locked = go->AddComponent<TutorialLockedButton>();
  Step();
  EXPECT_TRUE(button->interactable());
  locked->OnTutorialStateChanged(true, false, 3, 0);
  EXPECT_FALSE(button->interactable());
  // Stands for other code switching the button on while the tutorial still locks it.
  button->SetInteractable(true);
  Step();
  EXPECT_FALSE(button->interactable());
  locked->OnTutorialsEnded();
  Step();
  EXPECT_TRUE(button->interactable());
}

TEST_F(TutorialItemTest, AnInvisibleItemInactiveAtItsEntranceFadesInWhenActivated) {
  engine::GameObject* go = CreateObject("Invisible");
  go->SetActive(false);
  go->AddComponent<engine::ui::RectTransform>();
  auto* group = go->AddComponent<engine::ui::CanvasGroup>();
  auto* item = go->AddComponent<TutorialInvisibleItem>();
  item->animateEntranceInState = 2;
  item->animateEntranceInStep = 1;
  item->appearDelay = 0.2f;
  item->appearDuration = 0.4f;
  go->SetActive(true);
  Step();
  // State 1 is not the entrance state, so the item is simply hidden.
  item->OnTutorialStateChanged(false, false, 1, 0);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(group->interactable());

  go->SetActive(false);
  // The entrance arrives while the object is inactive: the timers are loaded, but no Update runs
  // to count them down.
  item->OnTutorialStateChanged(false, true, 2, 1);
  // This second must not use up the 0.2 delay or the 0.4 fade.
  StepSeconds(1.0);
  go->SetActive(true);
  // Half of the delay, so nothing shows yet.
  StepSeconds(0.1);
  EXPECT_EQ(group->alpha(), 0.0f);
  // 0.4 seconds after activation: the delay is over and about half of the fade is done.
  StepSeconds(0.3);
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  // 0.7 seconds in total, past the 0.6 that delay and fade take together.
  StepSeconds(0.3);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->interactable());
  // Once it has appeared it stays, whatever the tutorial says next.
  item->OnTutorialStateChanged(false, false, 3, 0);
  EXPECT_EQ(group->alpha(), 1.0f);
}


// A page left in the middle of a level-up unlock: the unlock is still owed and
// plays when the item shows again.
TEST_F(TutorialItemTest, AnItemHiddenWhileUnlockingFinishesItsUnlockWhenShownAgain) {
  TutorialItem* item = Item(TutorialItem::UnlockType::MinLevelCareer, 0.5f, "");
  Step();
  manager_->EndTutorials();
  manager_->AnimateItems(true);
  player_->userData.SetLevel(5);
  item->CheckUnlockState();
  StepSeconds(0.2);
  ASSERT_EQ(Look(*item), "locked");
  // Hidden 0.2 seconds into a 0.5 second delay, so OnDisable must record the unlock as owed.
  item->gameObject()->SetActive(false);
  EXPECT_TRUE(item->pendingUnlockRoutine);
  StepSeconds(1.0);
  // OnEnable finds the owed unlock and starts it with the whole delay again.
  item->gameObject()->SetActive(true);
  EXPECT_TRUE(item->isUnlocking);
  StepSeconds(0.2);
  EXPECT_FALSE(item->usable);
  EXPECT_EQ(Look(*item), "locked");
  // 0.6 seconds since the item was shown again, past the restarted delay.
  StepSeconds(0.4);
  EXPECT_TRUE(item->usable);
  EXPECT_EQ(Look(*item), "unlock");
}


// The item's animator starts from its default look each time its page shows
// again: a locked item must look locked then, not idle.
TEST_F(TutorialItemTest, ALockedItemStillLooksLockedWhenItsPageShowsAgain) {
  TutorialItem* item = Item(TutorialItem::UnlockType::MinLevelCareer);
  Step();
  ASSERT_EQ(Look(*item), "locked");
  // OnDisable must forget the last look here. Otherwise PlayLook would take "locked" for a repeat
  // and leave the animator on its default look.
  item->gameObject()->SetActive(false);
  Step();
  item->gameObject()->SetActive(true);
  Step();
  EXPECT_FALSE(item->usable);
  EXPECT_EQ(Look(*item), "locked");
}

}  // namespace
