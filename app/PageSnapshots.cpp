#include "app/PageSnapshots.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenCapture.h"
#include "events/cups/UISpecialEventCupRewardPage.h"
#include "match_ui/UIIngamePage.h"
#include "rewards/bags/EquipToken.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/panels/UIInfoWheelPanel.h"
#include "rewards/panels/UIWheelPanel.h"
#include "services/notifications/Notification.h"
#include "services/notifications/NotificationsManager.h"
#include "ui/UINetworkError.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPanel.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

namespace {

struct Shown {
  std::string name;
  engine::GameObject* go;
  bool page = false;
  // Drawn over the page (a notice only slides in along an edge).
  bool covers = true;
};

bool Visible(const engine::GameObject* go) { return go != nullptr && go->activeInHierarchy(); }

void Add(std::vector<Shown>& shown, engine::GameObject* go, bool page = false, bool covers = true) {
  const std::string& name = go->name();
  if (std::none_of(shown.begin(), shown.end(), [&](const Shown& s) { return s.name == name; }))
    shown.push_back({name, go, page, covers});
}

std::vector<Shown> ShownObjects() {
  std::vector<Shown> shown;
  if (UIManager* pages = UIManager::Instance()) {
    // Before the first page the manager answers with a stand-in page on its own object: not a page to show.
    UIPage* page = pages->ActivePage();
    if (page && page->gameObject() != pages->gameObject() && Visible(page->gameObject())) Add(shown, page->gameObject(), true);
    for (const auto& popup : pages->PopupStack()) {
      if (popup && Visible(popup->gameObject())) Add(shown, popup->gameObject());
    }
  }
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    for (UIDynamic::UIElement* element : dynamic->ElementStack()) {
      engine::ui::Canvas* canvas = element ? element->canvas.get() : nullptr;
      if (element && Visible(element->gameObject()) && (canvas == nullptr || canvas->enabled())) {
        Add(shown, element->gameObject());
      }
    }
  }
  // The in-game notice on screen.
  if (const auto* notices = ReroraNotification::NotificationsManager::Instance()) {
    if (ReroraNotification::Notification* view = notices->ShowingView(); view != nullptr && Visible(view->Content()))
      Add(shown, view->gameObject(), false, false);
  }
  // The registry's panels (the network error, the connection's wait panel, ...).
  for (UIPanel* panel : UIRoot::GetActivePanelList()) {
    if (panel != nullptr && Visible(panel->gameObject())) Add(shown, panel->gameObject());
  }
  return shown;
}

// Still entering or loading: its picture would not show what the player sees
// once it has come in.
bool Settling(const engine::GameObject* go) {
  // The in-match page's own entry is its start countdown.
  if (const UIIngamePage* ingame = UIIngamePage::Instance(); ingame != nullptr && go == ingame->gameObject()) {
    return ingame->IsCountdownActive() || !Visible(ingame->Page.get());
  }
  // The wheel's prize list covers the wheel: its picture waits for the list to close.
  if (go->GetComponent<UIWheelPanel>() != nullptr) {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    const UIInfoWheelPanel* info = dynamic != nullptr ? dynamic->GetElement<UIInfoWheelPanel>() : nullptr;
    if (info != nullptr && info->IsShown()) return true;
  }
  // The bag page comes in empty: its picture waits for the bag to be placed, or its cards to be at their places.
  if (const auto* bag = go->GetComponent<UIOpenBagPage>()) {
    if (bag->canOpenWithOneTap) return false;
    const std::vector<EquipToken*> cards = bag->EquipTokens();
    return cards.empty() || std::any_of(cards.begin(), cards.end(), [](const EquipToken* card) { return !card->IsInPosition(); });
  }
  // The cup reward page presents its cup before it deals its cards: its picture waits for the deal.
  if (const auto* cup = go->GetComponent<UISpecialEventCupRewardPage>()) return !cup->CardsArrived();
  // The network error hides its content until the outage notice is read.
  if (const auto* error = go->GetComponent<UINetworkError>()) return error->content && !error->content->activeSelf();
  return false;
}

// Object names come from data: only plain characters reach the file name.
std::string FileNameOf(const std::string& name) {
  std::string out;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    out += plain ? c : '_';
  }
  return (out.empty() ? std::string("page") : out.substr(0, 100)) + ".png";
}

}  // namespace

PageSnapshots::PageSnapshots(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::vector<std::string> PageSnapshots::ShownNames() {
  std::vector<std::string> names;
  for (const Shown& s : ShownObjects()) names.push_back(s.name);
  return names;
}

std::filesystem::path PageSnapshots::FileOf(const std::string& objectName) const {
  return folder_ / FileNameOf(objectName);
}

void PageSnapshots::AfterFrame(bool last) {
  const double now = engine::Time::unscaledTime();
  const std::vector<Shown> shown = ShownObjects();
  // One that left starts over when it comes back.
  for (auto it = readySince_.begin(); it != readySince_.end();) {
    const bool still = std::any_of(shown.begin(), shown.end(), [&](const Shown& s) { return s.name == it->first; });
    it = still ? std::next(it) : readySince_.erase(it);
  }
  bool settled = true;
  for (const Shown& s : shown) {
    if (Settling(s.go)) {
      readySince_[s.name] = now;
      settled = false;
      continue;
    }
    const double since = readySince_.emplace(s.name, now).first->second;
    if (now - since < kSettleSeconds) settled = false;
  }
  // A popup shown in this frame is listed from the next: alone counts once it lasted.
  const bool covered = std::any_of(shown.begin(), shown.end(), [](const Shown& s) { return !s.page && s.covers; });
  if (covered) {
    aloneSince_ = -1.0;
  } else if (aloneSince_ < 0.0) {
    aloneSince_ = now;
  }
  const bool alone = aloneSince_ >= 0.0 && now - aloneSince_ >= kSettleSeconds;
  if (!settled && !last) return;
  for (const Shown& s : shown) {
    if (taken_.count(s.name) == 0) {
      Take(s.name);
      if (s.page && !alone) takenCovered_.insert(s.name);
    } else if (s.page && alone && takenCovered_.erase(s.name) > 0) {
      // First pictured under a popup or panel: once more, as the page itself looks.
      Take(s.name);
    }
  }
}

void PageSnapshots::Take(const std::string& name) {
  taken_.insert(name);
  const std::string file = FileOf(name).string();
  engine::ui::ScreenCapture::CaptureScreenshot(file, [line = "freekick: snapshot of " + name + ": " + file] { engine::Debug::Log(line); });
}

}  // namespace freekick::app
