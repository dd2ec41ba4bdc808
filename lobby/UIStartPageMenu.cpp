/*
 * Chooses and runs the main page's set of game mode buttons. EnterStartPageMenu reads the test
 * groups and the connection, picks a named layout and registers its buttons with the side badges
 * handler; ExitStartPageMenu takes them out again. Meanwhile Update keeps re-evaluating the more
 * button and the minigames badge from the spin and lucky shot flags stored by EnterStartPageMenu
 * or InitGameModeButtons. Press handlers first check that the press is allowed, then pass it to
 * the active page's UIMainPage, the more button's rule or the login flow.
 */
#include "lobby/UIStartPageMenu.h"

#include <algorithm>

#include "career/core/CareerManager.h"
#include "config/ABTestActivate.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "engine/Assets.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "lobby/MoreButtonRule.h"
#include "lobby/SideBadgeItem.h"
#include "lobby/SideBadgesHandler.h"
#include "lobby/UIMainPage.h"
#include "login/ReroraLoginFlow.h"
#include "match_ui/tutorial/TutorialItem.h"
#include "controller/TutorialManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/WaitHandover.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

// Without a tests object the answer is no, so callers fall through to their default branch.
bool InGroup(const char* test, std::vector<std::string> groups) {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest(test, groups);
}

// Asks the connection at the moment of the call, unlike the stored isConnected, which can be
// older.
bool ServerUp() {
  const ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr && connection->IsConnected();
}

// The current id is compared first, so a repeated call with the same key leaves the label alone.
// Null buttons and buttons without a label are passed over.
void SetLabel(SideBadgeItem* button, const std::string& key) {
  if (button == nullptr) return;
  if (auto* label = button->gameObject()->GetComponentInChildren<LocalizedText>(true)) {
    if (label->localizationId != key) label->SetLocalizationId(key, false, true);
  }
}

}  // namespace

void StartPageButtonsConfiguration::Fields(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("isDefaultConfiguration", isDefaultConfiguration);
  v.Field("buttons", buttons);
}

void UIStartPageMenu::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("buttonsBgAnimations", buttonsBgAnimations);
  v.Field("buttonsRoot", buttonsRoot);
  v.Field("btCareer", btCareer);
  v.Field("btShootingRace", btShootingRace);
  v.Field("btFreeKicks", btFreeKicks);
  v.Field("btSpecial", btSpecial);
  v.Field("smallerBtCareer", smallerBtCareer);
  v.Field("smallerBtShootingRace", smallerBtShootingRace);
  v.Field("smallerBtSpecial", smallerBtSpecial);
  v.Field("sideBadgesHandler", sideBadgesHandler);
  v.Field("allButtonsConfigurations", allButtonsConfigurations);
  v.Field("TfSpecialBadge", TfSpecialBadge);
  v.Field("SpecialBadgeGo", SpecialBadgeGo);
  v.Field("tfNewCareerLevelLabel", tfNewCareerLevelLabel);
  v.Field("newLevelCareerLabelGo", newLevelCareerLabelGo);
  v.Field("moreBtBackground", moreBtBackground);
  v.Field("baseBg", baseBg);
  v.Field("luckyShotBg", luckyShotBg);
  v.Field("spinBg", spinBg);
  v.Field("tfMoreTitle", tfMoreTitle);
  v.Field("tfMoreSubtitle", tfMoreSubtitle);
  v.Field("newBtSpecial", newBtSpecial);
  v.Field("placeholdersRect", placeholdersRect);
}

const engine::MessageTable& UIStartPageMenu::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnPlayFreeKicksRelease", &UIStartPageMenu::Signal_OnPlayFreeKicksRelease),
       engine::Message("Signal_OnPlayShootingRaceRelease", &UIStartPageMenu::Signal_OnPlayShootingRaceRelease),
       engine::Message("Signal_OnPlay1VS1Release", &UIStartPageMenu::Signal_OnPlay1VS1Release),
       engine::Message("Signal_OnPlayCareerRelease", &UIStartPageMenu::Signal_OnPlayCareerRelease),
       engine::Message("Signal_OnTeamRelease", &UIStartPageMenu::Signal_OnTeamRelease),
       engine::Message("Signal_OnExtraRelease", &UIStartPageMenu::Signal_OnExtraRelease),
       engine::Message("Signal_LoginFacebook", &UIStartPageMenu::Signal_LoginFacebook),
       engine::Message("UpdateMinigamesBadge", &UIStartPageMenu::UpdateMinigamesBadge)});
  return table;
}

void UIStartPageMenu::Awake() {
  // The main page shows the menu.
  gameObject()->SetActive(false);
}

// Captions the race buttons from the isConnected stored last; no new connection check is made
// here.
void UIStartPageMenu::OnEnable() {
  SetLabel(btShootingRace.get(), isConnected ? "menu_shooting_race" : "menu_practice");
  SetLabel(smallerBtShootingRace.get(), isConnected ? "menu_shooting_race" : "menu_practice");
  UpdateMinigamesBadge();
}

void UIStartPageMenu::Update() {
  UpdateMinigamesBadge();
  UpdateMoreBtStatus();
}

// Entries may be null when a button is not wired up, so a caller has to test each one.
std::vector<SideBadgeItem*> UIStartPageMenu::AllButtons() const {
  return {btCareer.get(),        btShootingRace.get(),   btFreeKicks.get(),          btSpecial.get(),
          smallerBtCareer.get(), smallerBtSpecial.get(), smallerBtShootingRace.get()};
}

// Reads newMenu, so that flag must be set first. Being offline outranks the groups: a connected
// player in sr_removal group C with the new menu gets newmenu_nosr, and the same player without a
// server gets offline.
std::string UIStartPageMenu::LayoutName() const {
  const bool connected = ServerUp() && !net::ServerConnectionServices::IsOfflineMode();
  if (!connected) return "offline";
  if (InGroup("sr_removal", {"A", "B"})) return newMenu ? "newmenu_sr" : "inverted";
  if (InGroup("sr_removal", {"C"})) return newMenu ? "newmenu_nosr" : "nosr";
  return newMenu ? "newmenu_sr" : "default";
}

// The order matters: old badges go first, then the group flags are read, then the layout name is
// built from them, and only then are buttons registered. The captions come after the connection
// flag they depend on.
void UIStartPageMenu::EnterStartPageMenu() {
  if (placeholdersRect) placeholdersRect->gameObject()->SetActive(true);
  if (SideBadgesHandler* handler = sideBadgesHandler.get()) {
    // Goes through the whole set of buttons rather than those entered last, so none from an
    // earlier layout stays registered beside the new ones.
    for (SideBadgeItem* button : AllButtons()) {
      if (button != nullptr) handler->RemoveBadge(button->gameObject()->name(), true, false);
    }
  }
  // Both flags are refreshed before LayoutName, which would otherwise choose by the previous
  // visit's menu.
  newMenu = InGroup("new_main_page", {"B"});
  newMenuNoSR = InGroup("sr_removal", {"C"});
  const std::string name = LayoutName();

  // The large and the smaller buttons exclude each other: group B of new_main_page turns the large
  // four off and the smaller ones on. The smaller race button also stays off in sr_removal group
  // C.
  for (SideBadgeItem* large : {btCareer.get(), btShootingRace.get(), btFreeKicks.get(), btSpecial.get()}) {
    if (large != nullptr) large->gameObject()->SetActive(!newMenu);
  }
  if (smallerBtCareer) smallerBtCareer->gameObject()->SetActive(newMenu);
  if (smallerBtSpecial) smallerBtSpecial->gameObject()->SetActive(newMenu);
  if (smallerBtShootingRace) smallerBtShootingRace->gameObject()->SetActive(newMenu && !newMenuNoSR);
  if (placeholdersRect) {
    // The new menu sits at y 67 with the race button and at y 18 without it; the old menu goes
    // back to the default position.
    placeholdersRect->SetAnchoredPosition(newMenu && newMenuNoSR ? engine::Vector2{-50, 18}
                                          : newMenu               ? engine::Vector2{-50, 67}
                                                                  : engine::Vector2{});
  }

  const StartPageButtonsConfiguration* layout = GetConfiguration(name);
  // The layout points into allButtonsConfigurations, so subtracting the start of the array gives
  // its index: the third entry yields 2. When neither the name nor a default was found, -1 is
  // stored.
  currentButtonConfiguration =
      layout != nullptr ? static_cast<int32_t>(layout - allButtonsConfigurations.data()) : -1;
  std::vector<std::string> excluded;
  const CareerManager* career = CareerManager::Instance();
  // Career is left out only if its manager exists and says it is disabled; a missing manager keeps
  // the button.
  if (career != nullptr && !career->IsEnabled() && btCareer) excluded.push_back(btCareer->gameObject()->name());
  GenerateButtonsWithConfiguration(layout, excluded);
  enteredLayout_ = name;

  // Both flags have to be current before UpdateMoreBtStatus, which passes them to the rule.
  spinEnabled = lobby::MoreButtonRule::SpinEnabled();
  luckyShotEnabled = lobby::MoreButtonRule::LuckyShotEnabled();
  UpdateMoreBtStatus();
  gamesBeforeCanShowNotice = lobby::MoreButtonRule::GamesBeforeNotice();
  // Set ahead of SetLabels, where it decides between the shooting race and the practice caption.
  isConnected = lobby::MoreButtonRule::ConnectedAndReachable();
  SetLabels();
  RefreshNewCareerLabel();
  if (ABTestActivate* activation = newBtSpecial.get()) activation->Refresh();
}

// Works from the names recorded while the layout was built, so it removes exactly what was added,
// even if the groups or the connection have changed since.
void UIStartPageMenu::ExitStartPageMenu() {
  SideBadgesHandler* handler = sideBadgesHandler.get();
  if (handler == nullptr) return;
  for (const std::string& id : enteredButtons_) handler->RemoveBadge(id, true, false);
  enteredButtons_.clear();
}

// An exact name wins wherever it stands in the list. Otherwise the layout marked as default is
// used, the last one if several are marked, and null if none is. The pointer goes into the vector,
// so it is valid only while the vector is unchanged.
const StartPageButtonsConfiguration* UIStartPageMenu::GetConfiguration(const std::string& name) const {
  const StartPageButtonsConfiguration* fallback = nullptr;
  for (const StartPageButtonsConfiguration& layout : allButtonsConfigurations) {
    if (layout.name == name) return &layout;
    if (layout.isDefaultConfiguration) fallback = &layout;
  }
  return fallback;
}

// Registers the layout's buttons in their listed order and records their names for
// ExitStartPageMenu. The record is cleared first, so a null layout leaves it empty.
void UIStartPageMenu::GenerateButtonsWithConfiguration(const StartPageButtonsConfiguration* layout,
                                                       const std::vector<std::string>& excluded) {
  enteredButtons_.clear();
  if (layout == nullptr) return;
  SideBadgesHandler* handler = sideBadgesHandler.get();
  // Drops by one per slot, filled or not: if the second of three buttons is left out, the other
  // two get 100 and 98. The remaining buttons thus keep their priority whatever is excluded.
  int32_t priority = 100;
  for (const auto& ref : layout->buttons) {
    SideBadgeItem* button = ref.get();
    // An excluded button still uses up its priority.
    if (button != nullptr && handler != nullptr &&
        std::find(excluded.begin(), excluded.end(), button->gameObject()->name()) == excluded.end()) {
      handler->AddBadgeWithInstance(button->gameObject()->name(), priority, true, button);
      enteredButtons_.push_back(button->gameObject()->name());
    }
    --priority;
  }
}

// Refreshes the flags, the more button and the captions without rebuilding the layout. An empty
// argument keeps the isConnected already stored.
void UIStartPageMenu::InitGameModeButtons(std::optional<bool> connected) {
  if (connected) isConnected = *connected;
  spinEnabled = lobby::MoreButtonRule::SpinEnabled();
  luckyShotEnabled = lobby::MoreButtonRule::LuckyShotEnabled();
  UpdateMoreBtStatus();
  SetLabels();
}

void UIStartPageMenu::SetLabels() {
  SetLabel(btFreeKicks.get(), InGroup("sr_removal", {"C"}) ? "menu_play" : "menu_free_kicks");
  for (SideBadgeItem* race : {btShootingRace.get(), smallerBtShootingRace.get()}) {
    SetLabel(race, isConnected ? "menu_shooting_race" : "menu_practice");
  }
  for (SideBadgeItem* career : {btCareer.get(), smallerBtCareer.get()}) SetLabel(career, "menu_career");
  if (engine::ui::Text* label = tfNewCareerLevelLabel.get()) label->SetText(lobby::Localized("label_new"));
}

// The label is hidden before anything is checked, so each early return leaves it off.
void UIStartPageMenu::RefreshNewCareerLabel() {
  if (!newLevelCareerLabelGo) return;
  newLevelCareerLabelGo->SetActive(false);
  const UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  const CareerManager* career = CareerManager::Instance();
  if (prefs == nullptr || career == nullptr) return;
  // Chapters were added since the last visit and the player is near the end.
  const int32_t remembered = prefs->GetLastCareerChaptersNumber();
  const int32_t chapters = career->GetCareerMaxChapterID();
  // With 5 chapters remembered and 8 now, the label shows from chapter 6 on, since 8 - 2 = 6; at
  // chapter 5 it stays hidden. A remembered number below 1 never shows it.
  if (remembered >= 1 && remembered < chapters && career->GetCurrentChapterID() >= chapters - 2) {
    newLevelCareerLabelGo->SetActive(true);
  }
}

// Asks the rule for the current status and applies it to background, title and subtitle. The
// number is stored as well, so that Signal_OnExtraRelease acts on the status the button displays.
void UIStartPageMenu::UpdateMoreBtStatus() {
  const lobby::MoreButtonStatus status = lobby::MoreButtonRule::Evaluate(spinEnabled, luckyShotEnabled, false);
  currentMoreBtStatus = status.status;
  if (engine::ui::Image* background = moreBtBackground.get()) {
    // Status 2 takes the lucky shot background, 1 the spin one, and any other value the base one.
    background->SetSprite(status.status == 2 ? luckyShotBg : status.status == 1 ? spinBg : baseBg);
  }
  if (LocalizedText* title = tfMoreTitle.get()) {
    if (title->localizationId != status.titleKey) title->SetLocalizationId(status.titleKey, false, true);
    if (auto* rect = engine::ui::RectTransform::Of(title->gameObject())) {
      // Two lines with a subtitle, one without.
      const bool twoLines = status.subtitle.has_value();
      // Only the vertical offsets change, to 38 and -1.8 with a subtitle and to 0 without; the
      // horizontal ones are read back and kept.
      rect->SetOffsetMin({rect->offsetMin().x, twoLines ? 38.0f : 0.0f});
      rect->SetOffsetMax({rect->offsetMax().x, twoLines ? -1.8f : 0.0f});
    }
  }
  if (engine::ui::Text* subtitle = tfMoreSubtitle.get()) {
    subtitle->gameObject()->SetActive(status.subtitle.has_value());
    // Set only when it differs, because Update comes through here each frame. Without a subtitle
    // the object is switched off and its old text stays.
    if (status.subtitle && subtitle->text() != *status.subtitle) subtitle->SetText(*status.subtitle);
  }
}

void UIStartPageMenu::UpdateMinigamesBadge() {
  // The special button's tutorial item decides whether the badge counts.
  const TutorialItem* item =
      btSpecial ? btSpecial->gameObject()->GetComponentInChildren<TutorialItem>(true) : nullptr;
  // Without a special button the item is null and is handed to the rule as it is.
  lobby::MoreButtonRule::ShowBadge({SpecialBadgeGo.get(), TfSpecialBadge.get()}, spinEnabled, luckyShotEnabled, item,
                                   gamesBeforeCanShowNotice, isConnected);
}

// Starts each background animation at a random point so that they do not move in step. A draw of
// 0.25 on a 2 second clip starts it at 0.5 seconds.
void UIStartPageMenu::SetupRandomAnimationsTimes() {
  for (const auto& ref : buttonsBgAnimations) {
    engine::Animation* animation = ref.get();
    if (animation == nullptr || !animation->clip()) continue;
    const std::string name = animation->clip()->name;
    animation->Play(name);
    if (engine::AnimationState* state = animation->GetState(name)) {
      state->time = engine::Random::Range(0.0f, 1.0f) * state->length();
    }
    // Applies the pose for the new time at once instead of leaving the first frame's pose until
    // the next update.
    animation->Sample();
  }
}

// Plays on both sizes of the special button, so the caller need not know which one the layout
// shows. The explicit time of 0 restarts the state from its beginning.
void UIStartPageMenu::PlaySpecialButtonUnlock() {
  for (SideBadgeItem* special : {btSpecial.get(), smallerBtSpecial.get()}) {
    if (special == nullptr) continue;
    if (auto* animator = special->gameObject()->GetComponentInChildren<engine::Animator>(true)) {
      animator->Play("unlock", 0, 0.0f);
    }
  }
}

// ---------------------------------------------------------------- handlers

bool UIStartPageMenu::Guarded() {
  // The hook may be unset, which counts as the bag button not being pressed.
  const auto& pressed = UIMainPage::hooks().isTimedBagButtonPressed;
  return UIRoot::InputsEnabled() && UIRoot::IsInputValid() && !(pressed && pressed());
}

// Looks the page up at each press instead of keeping a pointer. If the active page has no
// UIMainPage the result is null, and the handlers then forward nothing.
UIMainPage* UIStartPageMenu::MainPage() {
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  return page != nullptr ? page->GetComponent<UIMainPage>() : nullptr;
}

// During the timed bags tutorial the press is dropped before the page is looked up.
void UIStartPageMenu::Signal_OnPlayFreeKicksRelease() {
  if (UIMainPage::InTimedBagsTutorial()) return;
  if (UIMainPage* page = MainPage()) page->PlayMultiplayerFreeKicks();
}

void UIStartPageMenu::Signal_OnPlayShootingRaceRelease() {
  if (UIMainPage::InTimedBagsTutorial()) return;
  if (UIMainPage* page = MainPage()) page->PlayMultiplayerShootingRace();
}

void UIStartPageMenu::Signal_OnPlay1VS1Release() {
  if (!Guarded()) return;
  if (UIMainPage* page = MainPage()) page->PlayMultiplayer1VS1Click();
}

// The new-chapters label goes off at the press itself, and the preferences are told before the
// page opens the career.
void UIStartPageMenu::Signal_OnPlayCareerRelease() {
  if (!Guarded()) return;
  if (newLevelCareerLabelGo) newLevelCareerLabelGo->SetActive(false);
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) prefs->SetGameDataOnCareerEnter();
  if (UIMainPage* page = MainPage()) page->PlayCareerClick();
}

void UIStartPageMenu::Signal_OnTeamRelease() {
  if (!Guarded()) return;
  if (UIMainPage* page = MainPage()) page->Signal_OnCustomizeRelease();
}

// Passes on the status from the latest UpdateMoreBtStatus, so the action matches what the button
// shows.
void UIStartPageMenu::Signal_OnExtraRelease() {
  if (!Guarded()) return;
  lobby::MoreButtonRule::Press(currentMoreBtStatus);
}

// The click plays once input is allowed, even if no login follows: a player who is not a guest, or
// a server that is down, gets the sound alone.
void UIStartPageMenu::Signal_LoginFacebook() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  const PlayerData* player = PlayerData::Instance();
  if (player != nullptr && player->loginData.realm == PlayerData::Realm::Guest && ServerUp()) {
    LoginWithFacebookWithPrize();
  }
}

// The flow is checked before the wait starts, so a missing flow leaves no wait behind. The wait
// then goes up ahead of the login call, which covers the sign-in from its first moment.
void UIStartPageMenu::LoginWithFacebookWithPrize() {
  ReroraLoginFlow* flow = ReroraLoginFlow::Instance();
  if (flow == nullptr) return;
  WaitHandover::Start(UIWaitConnectionPanel::kSignInWait, WaitGuard::kDefaultDeadline);
  flow->LoginWithFacebook(false, false);
}

ENGINE_REGISTER_TYPE(UIStartPageMenu, engine::Component);
