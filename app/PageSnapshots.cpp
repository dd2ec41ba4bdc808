#include "app/PageSnapshots.h"

#include "app/VisibleTextAudit.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/behaviourtree/BehaviourTree.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScreenCapture.h"
#include "events/cups/UISpecialEventCupRewardPage.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/UIRewardPage.h"
#include "ranks/LeagueListAdapter.h"
#include "ranks/UILeagueWeeklyResultsPopup.h"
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
  // The weekly results move the player's marker from last week's league to the new one: their
  // picture waits for the move, so that it does not say "promoted" beside last week's league.
  if (const auto* weekly = go->GetComponent<UILeagueWeeklyResultsPopup>()) {
    const LeagueListAdapter* list = weekly->listAdapter.get();
    return list != nullptr && !list->enabled();
  }
  // The network error hides its content until the outage notice is read.
  if (const auto* error = go->GetComponent<UINetworkError>()) return error->content && !error->content->activeSelf();
  return false;
}

// The box around what a shown object draws from `from` on (y up, pixels), and
// where its last graphic is in the drawing order; none when it draws nothing.
struct Drawn {
  engine::Rect box;
  size_t last = 0;
  bool any = false;
};

Drawn DrawnBy(const std::vector<engine::ui::DrawnGraphic>& drawn, const engine::GameObject* go, size_t from = 0,
              float minAlpha = 0.0f) {
  Drawn out;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (size_t i = from; i < drawn.size(); ++i) {
    const engine::ui::DrawnGraphic& d = drawn[i];
    if (d.alpha <= minAlpha || d.bounds.width <= 0 || d.bounds.height <= 0) continue;
    if (!d.graphic->transform()->IsChildOf(go->transform())) continue;
    if (!out.any) x0 = d.bounds.xMin(), y0 = d.bounds.yMin(), x1 = d.bounds.xMax(), y1 = d.bounds.yMax();
    x0 = std::min(x0, d.bounds.xMin()), y0 = std::min(y0, d.bounds.yMin());
    x1 = std::max(x1, d.bounds.xMax()), y1 = std::max(y1, d.bounds.yMax());
    out.any = true;
    out.last = i;
  }
  out.box = engine::Rect::MinMaxRect(x0, y0, x1, y1);
  return out;
}

// Whether something drawn after all of `of` stands over at least half of it:
// another popup's panel, a panel, their shade. Its picture would show that.
bool Covered(const std::vector<engine::ui::DrawnGraphic>& drawn, const Shown& of) {
  const Drawn own = DrawnBy(drawn, of.go);
  if (!own.any) return false;
  const engine::Rect& box = own.box;
  constexpr float kShade = 0.3f;
  for (size_t i = own.last + 1; i < drawn.size(); ++i) {
    const engine::ui::DrawnGraphic& d = drawn[i];
    if (d.alpha < kShade || d.graphic->transform()->IsChildOf(of.go->transform())) continue;
    if (dynamic_cast<const engine::ui::Text*>(d.graphic) != nullptr) continue;
    const float w = std::min(box.xMax(), d.bounds.xMax()) - std::max(box.xMin(), d.bounds.xMin());
    const float h = std::min(box.yMax(), d.bounds.yMax()) - std::max(box.yMin(), d.bounds.yMin());
    if (w > 0 && h > 0 && w * h >= 0.5f * box.width * box.height) return true;
  }
  return false;
}

// A page whose numbers are still on their way: its own picture waits for them
// (the others are not held).
bool NumbersOnTheirWay(const engine::GameObject* go) {
  // The reward page pays and counts its prizes into the bar as its sequence runs; it ends with its buttons.
  if (const auto* reward = go->GetComponent<UIRewardPage>()) {
    const Quillon::BehaviourTree::BehaviourTree* tree = reward->bt.get();
    const bool buttonsIn = reward->btBackStandard && reward->btBackStandard->gameObject()->activeInHierarchy();
    return tree != nullptr && tree->Executing() && !buttonsIn;
  }
  // The matchmaking page shows its jackpot once the fees have flown into it, as the match is made.
  if (const auto* matchmaking = go->GetComponent<UIMatchMakingPage>()) return matchmaking->startMatchTimer < 0;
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
  // An in-game notice slides over whatever is shown for a moment: the popups and
  // panels under it are pictured once it has gone (a page, as it stands).
  const ReroraNotification::NotificationsManager* notices = ReroraNotification::NotificationsManager::Instance();
  ReroraNotification::Notification* notice = notices != nullptr ? notices->ShowingView() : nullptr;
  const engine::GameObject* noticeObject =
      notice != nullptr && Visible(notice->Content()) ? notice->gameObject() : nullptr;
  std::vector<std::string> faults;
  std::vector<engine::ui::DrawnGraphic> drawn;
  bool looked = false;
  for (const Shown& s : shown) {
    if (taken_.count(s.name) != 0) {
      // First pictured under a popup or panel: once more, as the page itself looks.
      if (s.page && alone && takenCovered_.erase(s.name) > 0) {
        if (!looked) faults = AuditVisibleTexts(picturesOverTexts), drawn = engine::ui::CanvasPainter::DrawnGraphics(), looked = true;
        Take(s.name, faults);
      }
      continue;
    }
    if (!looked) faults = AuditVisibleTexts(picturesOverTexts), drawn = engine::ui::CanvasPainter::DrawnGraphics(), looked = true;
    // A popup or panel behind another is pictured once it comes to the front (or as it is, at
    // the end); a page is pictured as it stands, with what is over it.
    if (!last && !s.page && Covered(drawn, s)) continue;
    if (!last && NumbersOnTheirWay(s.go)) continue;
    if (!last && !s.page && noticeObject != nullptr && s.go != noticeObject) continue;
    Take(s.name, faults);
    if (s.page && !alone) takenCovered_.insert(s.name);
  }
}

void PageSnapshots::Take(const std::string& name, const std::vector<std::string>& faults) {
  taken_.insert(name);
  for (const std::string& fault : faults) {
    textFaults_.push_back(name + ": " + fault);
    engine::Debug::LogWarning("freekick: snapshot of " + name + ": " + fault);
  }
  const std::string file = FileOf(name).string();
  engine::ui::ScreenCapture::CaptureScreenshot(file, [line = "freekick: snapshot of " + name + ": " + file] { engine::Debug::Log(line); });
}

}  // namespace freekick::app
