/*
 * Turns a press or the back key into a page change in two steps: GoToPageInternal records the
 * destination in `pageToGo`, and the next Update hands it to UIManager. `exiting` links the
 * handlers: Show clears it, the first accepted choice sets it, and later choices are then turned
 * away. The multiplayer routes need a tier from UIMainPage before they may leave, while the career
 * route first waits in a routine. Functions of the main page are reached through its hooks, which
 * may be empty and are tested before each call.
 */
#include "match_ui/modes/UIModeSelectionPage.h"

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "career/core/CareerManager.h"
#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "persistence/PlayerData.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "lobby/UIMainPage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/tutorial/TutorialButton.h"
#include "controller/TutorialManager.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UILoader.h"
#include "ui/shell/UIManager.h"

namespace {

void PlaySound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

}  // namespace

// The hash is computed once, on the first call. It covers the layer and state name together,
// because Update compares it with `fullPathHash`.
int32_t UIModeSelectionPage::PageEnterId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupEnter");
  return id;
}

void UIModeSelectionPage::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPage::Fields(v);
  v.Field("anim", anim);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("tfNewCareerLevelLabel", tfNewCareerLevelLabel);
  v.Field("newLevelCareerLabelGo", newLevelCareerLabelGo);
  v.Field("srButton", srButton);
  v.Field("buttons", buttons);
  v.Field("careerBt", careerBt);
}

// The table is built on the first call on top of the base page's table. Each string is the name
// its handler is registered under, so renaming a method does not change the message.
const engine::MessageTable& UIModeSelectionPage::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPage::Messages(),
      {engine::Message("Signal_OnPlayCareerRelease", &UIModeSelectionPage::Signal_OnPlayCareerRelease),
       engine::Message("Signal_OnPlayFreeKicksRelease", &UIModeSelectionPage::Signal_OnPlayFreeKicksRelease),
       engine::Message("Signal_OnPlayShootingRaceRelease", &UIModeSelectionPage::Signal_OnPlayShootingRaceRelease)});
  return table;
}

void UIModeSelectionPage::Show() {
  UIDynamic::UIDynamicPage::Show();
  if (buttons) buttons->SetActive(true);
  exiting = false;
  // Update watches for the end of the enter animation as long as this is set.
  checkIfEnterFinished = true;
  // The shared coins bar, with its plus buttons, at rest on the player's coins.
  if (CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate(); bars != nullptr && currencyBarPlaceholder) {
    bars->ShowCurrencyBar(currencyBarPlaceholder->transform(), true)->SetButtonActiveForBoth(true)->SetUpdateInterfaceEnabled(true);
    if (UICurrencyBar* bar = bars->CurrencyBar()) {
      // Both animations are stopped before the number is set, so that a count still running from
      // earlier does not compete with the player's present value.
      bar->StopSoftCurrencyAnim();
      bar->StopHardCurrencyAnim();
      if (const PlayerData* player = PlayerData::Instance()) bar->SetSoftCurrencyValue(player->userData.softCurrency);
    }
  }
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", true);

  if (newLevelCareerLabelGo) {
    if (engine::ui::Text* label = tfNewCareerLevelLabel.get()) label->SetText(lobby::Localized("label_new"));
    // Hidden first, so the label stays off when the preferences or the career manager are absent.
    newLevelCareerLabelGo->SetActive(false);
    const UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
    const CareerManager* career = CareerManager::Instance();
    if (prefs != nullptr && career != nullptr) {
      const int32_t remembered = prefs->GetLastCareerChaptersNumber();
      const int32_t chapters = career->GetCareerMaxChapterID();
      // The label announces chapters added since the remembered count, and only to a player near
      // the end. With 5 remembered and 7 now, the current chapter must be at least 5; with 0
      // remembered nothing is announced.
      if (remembered > 0 && remembered < chapters && career->GetCurrentChapterID() >= chapters - 2) {
        newLevelCareerLabelGo->SetActive(true);
      }
    }
  }

  const ReroraABTests* tests = ReroraABTests::Instance();
  if (srButton && tests != nullptr) {
    // Groups A and B show the button and C hides it. In any other case neither branch runs and the
    // button keeps the state it already had.
    if (tests->IsInGroupsForAbTest("sr_removal", {"A", "B"})) {
      srButton->SetActive(true);
    } else if (tests->IsInGroupsForAbTest("sr_removal", {"C"})) {
      srButton->SetActive(false);
    }
  }
  // Asked at each Show, since the unlock state may have changed while the page was away.
  if (TutorialButton* career = careerBt.get()) career->CheckUnlockState();
}

void UIModeSelectionPage::Hide(bool animate) {
  UIDynamic::UIDynamicPage::Hide(animate);
  if (buttons) buttons->SetActive(false);
}

void UIModeSelectionPage::ManageBackButton() {
  // A choice made already decides where the page goes; the career's loading wait included.
  if (exiting) return;
  UIDynamic::UIDynamicPage::ManageBackButton();
  GoToPageInternal("MainPage");
}

void UIModeSelectionPage::Update() {
  if (checkIfEnterFinished && !exiting) {
    const engine::Animator* animator = anim.get();
    const auto state = animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
    // Without an animator the entrance counts as finished at once. Otherwise the enter state must
    // be the current one and have played through, which is a normalized time of 1.0; in another
    // state the check goes on next frame.
    if (animator == nullptr || (state.fullPathHash == PageEnterId() && state.normalizedTime >= 1.0f)) {
      checkIfEnterFinished = false;
    }
  }
  if (!pageToGo.empty()) {
    // The name is copied and the member cleared before the call, so the change is requested once
    // and `pageToGo` is already free if the call leads back to this page.
    const std::string destination = pageToGo;
    pageToGo.clear();
    UIManager::GoToPage(destination);
  }
}

void UIModeSelectionPage::GoToPageInternal(const std::string& pageName) {
  // The first destination wins until Update has taken it. The test is on `pageToGo` and not on
  // `exiting`, because the career routine and StartMultiplayer set `exiting` before they come here
  // and would otherwise be refused.
  if (!pageToGo.empty()) return;
  pageToGo = pageName;
  exiting = true;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  // The controller, the tutorial and the analytics hear of the change now, at the request;
  // UIManager gets it only in the next Update.
  if (GameManager* controller = GameManager::Instance()) controller->OnChangingToPage(pageName, false);
  if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->AnimateItems(true);
  // A club visit still open ends where the player went.
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnClubPageExit(pageName);
}

void UIModeSelectionPage::Signal_OnPlayCareerRelease() {
  const auto& pressed = UIMainPage::hooks().isTimedBagButtonPressed;
  // The hook is a function that may be unset, so it is tested before it is called. A press that
  // comes while the timed bag button is held is dropped.
  if (!UIRoot::InputsEnabled() || (pressed && pressed())) return;
  if (newLevelCareerLabelGo) newLevelCareerLabelGo->SetActive(false);
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) prefs->SetGameDataOnCareerEnter();
  PlayCareerClick();
}

void UIModeSelectionPage::PlayCareerClick() {
  if (exiting) return;
  PlaySound("click");
  StartRoutine(CareerLoadingRoutine());
}

// Runs up to the wait within the press itself, so `exiting` already blocks the other modes and the
// back key during the half second. `pageToGo` stays empty until the wait is over, which keeps the
// page in place while the loader shows.
engine::Routine UIModeSelectionPage::CareerLoadingRoutine() {
  exiting = true;
  if (UILoader* loader = UILoader::Instance()) loader->LoadingStart(false, false);
  if (const auto& prepare = UIMainPage::hooks().prepareCareer) prepare();
  co_await engine::WaitForSeconds{0.5f};
  // The career is entered before the page change is requested, so this hook runs while the
  // selection page is still the one to leave.
  if (const auto& enter = UIMainPage::hooks().enterCareerFromMain) enter();
  GoToPageInternal("Career3DPage");
}

void UIModeSelectionPage::Signal_OnPlayFreeKicksRelease() {
  // Both multiplayer handlers stop here during the timed bags tutorial; the career handler has no
  // such check.
  if (UIMainPage::InTimedBagsTutorial()) return;
  PlayMultiplayerFreeKicks();
}

void UIModeSelectionPage::PlayMultiplayerFreeKicks() {
  if (exiting) return;
  PlaySound("menu_click");
  // The gameplay type is set before the tier is requested, and it stays set even if
  // StartMultiplayer then finds no tier.
  if (GameManager* controller = GameManager::Instance()) {
    controller->SetGameplayTypeForOffgame(GameManager::GameplayTypes::Penaltykick);
  }
  StartMultiplayer(4);
}

void UIModeSelectionPage::Signal_OnPlayShootingRaceRelease() {
  if (UIMainPage::InTimedBagsTutorial()) return;
  PlayMultiplayerShootingRace();
}

void UIModeSelectionPage::PlayMultiplayerShootingRace() {
  if (exiting) return;
  PlaySound("menu_click");
  GameManager* controller = GameManager::Instance();
  if (controller != nullptr) controller->SetGameplayTypeForOffgame(GameManager::GameplayTypes::TargetRace);
  const ReroraABTests* tests = ReroraABTests::Instance();
  const bool tierSelection = tests == nullptr || tests->UseTierSelectionModeDefault();
  // Dearer tiers are offered outside the first session when tier selection is on. A missing test
  // object counts as selection on, and a missing controller as a later session, so with neither
  // present the result is true. In a first session it is false whatever the test says.
  const bool dearer = !(controller != nullptr && controller->FirstSession) && tierSelection;
  if (const auto& show = UIMainPage::hooks().setShowMoreExpensiveTier) show(dearer);
  StartMultiplayer(1);
}

void UIModeSelectionPage::StartMultiplayer(int32_t tierKey) {
  // If no tier can be taken, the page stays open with `exiting` still false, so the player can
  // choose again. The key is a key of the tier table, 4 for free kicks and 1 for the shooting
  // race.
  if (!UIMainPage::TakeMultiplayerTier(tierKey, "UIModeSelectionPage")) return;
  exiting = true;
  GoToPageInternal("TiersPage");
}

ENGINE_REGISTER_TYPE(UIModeSelectionPage, UIDynamic::UIDynamicPage);
