// The headless player and whatever the lobby puts over the main page that no
// visit of its own opened: a popup, a prize, a notice that a server's answer
// brought. A player does not wait such a thing out: it looks at it, then taps
// its own way out (a button whose call closes, goes back, quits, cancels or
// puts off; else one that collects or continues, as a prize or a notice is
// left), else presses the back key. One that stays after both is given up,
// which fails the run. What covers the page comes from the
// interface's own state: the popup stack, the panel registry and the dynamic
// elements shown.
#include "app/HeadlessPlayer.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/NativeAlert.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIAnimatedPopup.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPanel.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

namespace {

// Long enough for the popup's picture.
constexpr float kCoverLook = 1.5f;
// How long a tapped close or a pressed back key may take to clear the popup.
constexpr float kCloseWait = 3.0f;
// A popup that is still there this long after it was met (the inputs held, its exit never over) is given up.
constexpr float kCoverPatience = 20.0f;
// A quit question this soon after the player's back key is the key's doing.
constexpr int32_t kQuitQuestionFrames = 120;

enum Stage : int32_t { kLooking, kButtonTapped, kBackPressed };

bool Showing(const UIDynamic::UIElement* element) {
  if (element == nullptr || !element->IsShown() || !element->gameObject()->activeInHierarchy()) return false;
  // A hidden element may keep its object and only lose its canvas.
  const engine::ui::Canvas* canvas = element->canvas.get();
  return canvas == nullptr || canvas->isActiveAndEnabled();
}

// What stands over the page, front first as far as the stacks tell.
std::vector<engine::GameObject*> Covers() {
  std::vector<engine::GameObject*> covers;
  if (const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    const std::vector<UIDynamic::UIElement*> stack = dynamic->ElementStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      if (!Showing(*it)) continue;
      // Below a page shown, nothing covers the named page.
      if ((*it)->kind() == UIDynamic::UIElement::Kind::Page) break;
      covers.push_back((*it)->gameObject());
      break;
    }
  }
  if (UIManager* pages = UIManager::Instance())
    if (UIPopup* popup = pages->FrontPopup(); popup != nullptr && popup->gameObject()->activeInHierarchy())
      covers.push_back(popup->gameObject());
  if (UIRoot::IsPanelActive()) {
    UIPanel* panel = UIRoot::GetFrontPanel(false);
    if (panel == nullptr) {
      const std::vector<UIPanel*> panels = UIRoot::GetActivePanelList();
      panel = panels.empty() ? nullptr : panels.back();
    }
    if (panel != nullptr && panel->gameObject()->activeInHierarchy()) covers.push_back(panel->gameObject());
  }
  return covers;
}

bool PlaysItsExit(const engine::GameObject& cover) {
  if (const auto* element = cover.GetComponent<UIDynamic::UIAnimatedElement>()) return element->exiting;
  const auto* popup = cover.GetComponent<UIAnimatedPopup>();
  return popup != nullptr && popup->exiting;
}

std::string NameOf(const engine::GameObject& cover) {
  if (const auto* element = cover.GetComponent<UIDynamic::UIElement>()) return element->TypeName();
  return cover.name();
}

// Its first text that says something, as a player would read it first.
std::string TitleOf(const engine::GameObject& cover) {
  for (const engine::ui::Text* text : cover.GetComponentsInChildren<engine::ui::Text>()) {
    if (!text->text().empty()) return text->text();
  }
  return {};
}

// The words of a method's name ("Signal_BtQuitRelease": signal, bt, quit, release).
std::vector<std::string> Words(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    const bool upper = std::isupper(c) != 0;
    if (c == '_' || (upper && !word.empty())) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    }
    if (c != '_') word += static_cast<char>(std::tolower(c));
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// A button whose call says one of `words` ("Signal_BtQuitRelease" says quit).
bool Says(const engine::ui::Button& button, const std::vector<std::string>& words) {
  for (const engine::ui::PersistentCall& call : button.onClick.persistentCalls()) {
    for (const std::string& word : Words(call.method))
      if (std::find(words.begin(), words.end(), word) != words.end()) return true;
  }
  return false;
}

// The way out a player takes: a button that leaves (closes, goes back, quits, cancels, says no, puts
// off), else one that takes what the popup gives and goes on (a prize's collect, a notice's continue).
engine::ui::Button* WayOut(const engine::GameObject& cover, const std::vector<engine::ui::Button*>& refused) {
  static const std::vector<std::string> kLeaving = {"close", "back", "quit", "exit", "cancel", "no", "later"};
  static const std::vector<std::string> kTaking = {"collect", "continue", "claim", "ok"};
  const std::vector<engine::ui::Button*> buttons = cover.GetComponentsInChildren<engine::ui::Button>();
  for (const std::vector<std::string>* words : {&kLeaving, &kTaking})
    for (engine::ui::Button* button : buttons)
      if (button->IsInteractable() && Says(*button, *words) &&
          std::find(refused.begin(), refused.end(), button) == refused.end())
        return button;
  return nullptr;
}

bool IsCovering(const engine::GameObject* go) {
  const std::vector<engine::GameObject*> covers = Covers();
  return std::find(covers.begin(), covers.end(), go) != covers.end();
}

}  // namespace

engine::GameObject* HeadlessPlayer::MainPageCover() {
  const std::vector<engine::GameObject*> covers = Covers();
  if (covers.empty()) return nullptr;
  // The one a finger in the middle of the screen meets is in front; else the stacks' order.
  const engine::Vector2 centre{static_cast<float>(engine::Screen::width()) * 0.5f,
                               static_cast<float>(engine::Screen::height()) * 0.5f};
  const auto hits = engine::ui::EventSystem::RaycastAll(centre);
  if (!hits.empty())
    for (engine::GameObject* cover : covers)
      if (hits.front().gameObject->transform()->IsChildOf(cover->transform())) return cover;
  return covers.front();
}

bool HeadlessPlayer::MainPageFree() {
  if (UIManager::ActivePageName() != "MainPage" || !UIRoot::InputsEnabled()) return false;
  // A popup on its way would land on the visit's first tap.
  if (GameManager::luckyShotPopupOpening || GameManager::freeSpinPopupOpening) return false;
  return MainPageCover() == nullptr;
}

bool HeadlessPlayer::StepUnderWay() const {
  const auto between = [](int32_t step, int32_t done) { return step > 0 && step < done; };
  if (between(wheelVisit_, kWheelVisitDone) || between(achievementsVisit_, kAchievementsDone) ||
      between(shopVisit_, kShopDone) || between(friendsVisit_, kFriendsDone) ||
      between(freeCashVisit_, kFreeCashVisitDone))
    return true;
  // The event's pages, from the badge's tap for its entry on.
  if (eventVisit_ > 0 && eventVisit_ < 4) return true;
  if (eventVisit_ == 0 && eventEntryWait_ >= 0 && !eventEntryOver_) return true;
  return missionsOpened_;
}

void HeadlessPlayer::NoteCoverGone() {
  if (coverMet_.name.empty() || (coverMet_.cover.get() != nullptr && IsCovering(coverMet_.cover.get()))) return;
  if (!coverMet_.closedBy.empty()) Record("popup " + coverMet_.name + " closed by " + coverMet_.closedBy);
  coverMet_ = CoverMet{};
}

bool HeadlessPlayer::MeetPopups() {
  NoteCoverGone();
  if (MatchBeingPlayed() || StepUnderWay() || UIManager::ActivePageName() != "MainPage") return false;
  if (ReleaseHeldTap()) return true;
  // A back key that found the page bare asks whether to quit: no.
  if (const auto& alert = platform::NativeAlert::Shown();
      alert && backKeyFrame_ >= 0 && engine::Time::frameCount() - backKeyFrame_ < kQuitQuestionFrames) {
    backKeyFrame_ = -1;
    platform::NativeAlert::Click(alert->cancelButton);
    Record("quit question after the back key: " + alert->cancelButton);
    return true;
  }
  engine::GameObject* cover = MainPageCover();
  if (cover == nullptr) return false;
  if (cover != coverMet_.cover.get()) {
    // Another one in front: the last is met again when it comes back to the front.
    coverMet_ = CoverMet{};
    coverMet_.cover = cover;
    coverMet_.name = NameOf(*cover);
  }
  if (coverMet_.givenUp) return false;
  coverMet_.seconds += engine::Time::unscaledDeltaTime();
  if (coverMet_.seconds > kCoverPatience) {
    coverMet_.givenUp = true;
    std::string tried;
    for (const std::string& what : coverMet_.tried) tried += (tried.empty() ? "" : " and ") + what;
    GiveUp("popup " + coverMet_.name,
           "popup " + coverMet_.name + ": still over the main page after " +
               (tried.empty() ? std::to_string(static_cast<int32_t>(kCoverPatience)) + " s with the inputs held" : tried) +
               "; given up");
    return false;
  }
  // Its exit plays, or the inputs are held (a wait of the game's own, with its own deadline).
  if (PlaysItsExit(*cover) || !UIRoot::InputsEnabled()) return true;
  const float inStage = coverMet_.seconds - coverMet_.stageSince;
  switch (coverMet_.stage) {
    case kLooking: {
      if (coverMet_.seconds < kCoverLook) return true;
      const std::string title = TitleOf(*cover);
      Record("popup over the main page: " + coverMet_.name + (title.empty() ? std::string() : " \"" + title + "\""));
      // A button under something else of the popup's takes no finger: the next way out.
      std::vector<engine::ui::Button*> covered;
      while (engine::ui::Button* button = WayOut(*cover, covered)) {
        if (TapObject(button->gameObject(), button->gameObject()->name() + " on the popup " + coverMet_.name)) {
          coverMet_.stage = kButtonTapped;
          coverMet_.stageSince = coverMet_.seconds;
          coverMet_.closedBy = "its " + button->gameObject()->name();
          coverMet_.tried.push_back(coverMet_.closedBy);
          return true;
        }
        covered.push_back(button);
      }
      // No button of its own leaves it: the back key.
      coverMet_.stage = kButtonTapped;
      coverMet_.stageSince = coverMet_.seconds - kCloseWait;
      return true;
    }
    case kButtonTapped:
      if (inStage < kCloseWait) return true;
      engine::Input::InjectKeyPress(engine::KeyCode::Escape);
      backKeyFrame_ = engine::Time::frameCount();
      Record("popup " + coverMet_.name + ": the back key");
      coverMet_.stage = kBackPressed;
      coverMet_.stageSince = coverMet_.seconds;
      coverMet_.closedBy = "the back key";
      coverMet_.tried.push_back(coverMet_.closedBy);
      return true;
    default:
      // Given up by the patience above once the back key too has had its time.
      if (inStage >= kCloseWait) coverMet_.seconds = kCoverPatience;
      return true;
  }
}

}  // namespace freekick::app
