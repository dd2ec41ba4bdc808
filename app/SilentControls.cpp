/*
 * Decides whether a tapped control has stopped answering by comparing text snapshots of the whole
 * interface. Look() turns the active rectangles into a map from path and instance to look;
 * Tapped() stores one as the state before the tap, WatchFrame() and Glance() gather short-lived
 * signs in pending_, and Judge() consumes pending_, then records the answer in heard_ or counts
 * the silence. Idle() runs between taps and fills moving_, the keys left out when a tap is judged.
 * Touched() drops a watched tap without a verdict, and Suspect() hands back the control that
 * Judge() wants tapped again.
 */
#include "app/SilentControls.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"

namespace freekick::app {

namespace {

// The control's page: the interface root's child it sits under (a page, a
// popup, a panel, a dynamic element), as the start of the parts' names.
std::string PageOf(const std::string& control) {
  std::vector<std::string> names;
  for (size_t from = 0;;) {
    const size_t to = control.find('/', from);
    names.push_back(control.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) break;
    from = to + 1;
  }
  // end is the index of the last name kept. UIRoot/Pages/Shop/Buy gives UIRoot/Pages/Shop, because
  // the grouping level is stepped over; UIRoot/Popup/Close gives UIRoot/Popup; a longer path
  // without UIRoot keeps its first two names.
  size_t end = 1;
  if (const auto root = std::find(names.begin(), names.end(), "UIRoot"); root != names.end()) {
    end = static_cast<size_t>(root - names.begin()) + 1;
    if (end < names.size() && (names[end] == "Pages" || names[end] == "Panels" || names[end] == "Dynamic")) ++end;
  }
  std::string page;
  for (size_t i = 0; i <= end && i < names.size(); ++i) page += names[i] + (i < end ? "/" : "");
  return page;
}

// A part's look: what it shows, then where.
constexpr char kWhere = '@';
// Cuts at the last separator, so an @ inside a shown text stays: "|a@b@10,20,30,40" gives "|a@b".
// The view points into look and must not outlive it.
std::string_view WhatOf(const std::string& look) { return std::string_view(look).substr(0, look.rfind(kWhere)); }
// The screen's size, kept as a part that shows nothing: two looks at other sizes
// (the quality settings change it under a slow frame rate) differ only in what shows.
constexpr const char* kScreenPart = "@screen";
bool Resized(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
  const auto i = a.find(kScreenPart);
  const auto j = b.find(kScreenPart);
  return i != a.end() && j != b.end() && i->second != j->second;
}
// After a resize the places are ignored. The screen part then compares as equal too, since nothing
// stands before its separator.
bool LooksDiffer(const std::string& a, const std::string& b, bool resized) {
  return resized ? WhatOf(a) != WhatOf(b) : a != b;
}

// The character after the path must end a name: Page/Plus covers Page/Plus#12 and
// Page/Plus/Icon#13, but not Page/PlusMore#14.
bool Under(const std::string& key, const std::string& path) {
  return key.starts_with(path) && key.size() > path.size() && (key[path.size()] == '/' || key[path.size()] == '#');
}

// Judge() compares this with the value stored at the tap, so what counts is a difference, not the
// number itself.
uint64_t SentBesidesPings() {
  const ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr ? connection->RequestsSentBesidesPings() : 0;
}

}  // namespace

// The path carries no instance id, so a control's record in heard_ still applies when its screen
// is rebuilt with new objects of the same names.
std::string SilentControls::PathOf(const engine::GameObject& go) {
  std::string path = go.name();
  for (const engine::Transform* at = go.transform()->parent(); at != nullptr; at = at->parent())
    path = at->gameObject()->name() + "/" + path;
  return path;
}

// An inactive object is absent from the map, so showing or hiding it changes the set of keys.
// Every look holds at least a place, which leaves the empty string free to mean "taken away" in
// Heard.
SilentControls::Parts SilentControls::Look() {
  Parts parts;
  for (engine::ui::RectTransform* rect : engine::FindObjectsOfType<engine::ui::RectTransform>()) {
    engine::GameObject* go = rect->gameObject();
    if (!go->activeInHierarchy()) continue;
    std::string look;
    if (const auto* text = go->GetComponent<engine::ui::Text>(); text != nullptr && text->enabled())
      look += "|" + text->text();
    if (const auto* graphic = go->GetComponent<engine::ui::Graphic>(); graphic != nullptr && graphic->enabled()) {
      const engine::Color c = graphic->color();
      // Two decimals keep tiny colour steps from counting as a change: 0.501 and 0.502 both read
      // 0.50.
      look += fmt::format("|{:.2f},{:.2f},{:.2f},{:.2f}", c.r, c.g, c.b, c.a);
      if (const auto* image = dynamic_cast<const engine::ui::Image*>(graphic))
        if (const auto sprite = image->sprite()) look += "|" + sprite->name();
    }
    if (const auto* selectable = go->GetComponent<engine::ui::Selectable>(); selectable != nullptr) {
      look += selectable->IsInteractable() ? "|on" : "|off";
      if (const auto* toggle = dynamic_cast<const engine::ui::Toggle*>(selectable)) look += toggle->isOn() ? "|set" : "|unset";
      if (const auto* slider = dynamic_cast<const engine::ui::Slider*>(selectable))
        look += fmt::format("|{:.3f}", slider->value());
    }
    // Where it is comes last: a new screen size moves everything and changes nothing shown.
    const engine::Rect at = rect->screenRect();
    look += fmt::format("{}{:.0f},{:.0f},{:.0f},{:.0f}", kWhere, std::round(at.x), std::round(at.y),
                        std::round(at.width), std::round(at.height));
    // Objects of one name side by side are told apart by their instance.
    parts[fmt::format("{}#{}", PathOf(*go), go->GetInstanceID())] = std::move(look);
  }
  parts[kScreenPart] = fmt::format("{}{}x{}", kWhere, engine::Screen::width(), engine::Screen::height());
  return parts;
}

bool SilentControls::Differ(const Parts& a, const Parts& b, const std::set<std::string>& moving) {
  const bool resized = Resized(a, b);
  auto i = a.begin();
  auto j = b.begin();
  // Walks both sorted maps together. With parts A, B against A, C the looks of A are compared,
  // then B is smaller than C and so exists on one side alone, which is a difference unless B moves
  // on its own.
  while (i != a.end() || j != b.end()) {
    if (j == b.end() || (i != a.end() && i->first < j->first)) {
      if (!moving.contains(i->first)) return true;
      ++i;
    } else if (i == a.end() || j->first < i->first) {
      if (!moving.contains(j->first)) return true;
      ++j;
    } else {
      if (LooksDiffer(i->second, j->second, resized) && !moving.contains(i->first)) return true;
      ++i;
      ++j;
    }
  }
  return false;
}

bool SilentControls::Stands(const Heard& heard, const Parts& now, const std::set<std::string>& moving) {
  // What is shown counts, not where: the screen may have been resized since.
  const auto standing = [&](const Parts& parts, bool whole) {
    for (const auto& [key, look] : parts) {
      if (moving.contains(key)) continue;
      const auto is = now.find(key);
      // An empty look records a part the answer removed, so it must still be missing; any other
      // part must be present and show the same.
      if (look.empty() ? is != now.end() : is == now.end() || WhatOf(is->second) != WhatOf(look)) return false;
    }
    // The whole-screen check also refuses parts that have appeared since. The partial checks skip
    // this, as they list just what the answer changed.
    if (whole)
      for (const auto& [key, look] : now)
        if (!moving.contains(key) && !parts.contains(key)) return false;
    return true;
  };
  // The empty checks matter: an empty map would pass standing() with nothing compared, and a
  // control whose answer left no lasting change would be excused from answering.
  if (!heard.after.empty() && standing(heard.after, true)) return true;
  if (!heard.own.empty() && standing(heard.own, false)) return true;
  // The page counts only if the answer did nothing but add parts, such as opening a panel. A
  // counter going from 0 to 1 clears onlyShown, so its unchanged text does not excuse the next
  // tap.
  return heard.onlyShown && !heard.onPage.empty() && standing(heard.onPage, false);
}

void SilentControls::Idle(const std::string& screen, double at) {
  // What still follows a tap is its answer, not the screen's own motion.
  if (pending_ || at - lastTapAt_ < 2 * kAnswerSeconds) {
    lastIdle_.clear();
    return;
  }
  Parts now = Look();
  const auto last = lastIdle_.find(screen);
  if (last != lastIdle_.end()) {
    std::set<std::string>& moving = moving_[screen];
    const bool resized = Resized(last->second, now);
    for (const auto& [key, look] : now) {
      const auto was = last->second.find(key);
      if (was == last->second.end() || LooksDiffer(was->second, look, resized)) moving.insert(key);
    }
    // A part that vanished moves on its own just as one that appeared or changed. Keys are only
    // added to moving_, so a part once learned stays ignored on that screen.
    for (const auto& [key, look] : last->second)
      if (!now.contains(key)) moving.insert(key);
  }
  // One look is kept for one screen, so two looks in succession at the same screen are needed
  // before anything is learned.
  lastIdle_.clear();
  lastIdle_[screen] = std::move(now);
}

void SilentControls::Tapped(const std::string& screen, engine::GameObject& control, double now) {
  Pending tap;
  tap.screen = screen;
  tap.control = PathOf(control);
  tap.go = &control;
  tap.at = now;
  tap.before = Look();
  tap.requests = SentBesidesPings();
  const auto onScreen = heard_.find(screen);
  // Judge() makes an entry in heard_ only when a control answers, so finding one means it answered
  // here before.
  tap.mayCount = onScreen != heard_.end() && onScreen->second.contains(tap.control);
  pending_ = std::move(tap);
  lastTapAt_ = now;
  // Must follow the assignment to pending_, since WatchFrame() returns at once without it. This
  // call records the sounds already playing as the baseline.
  WatchFrame(false, false);
}

void SilentControls::Touched(double now) {
  pending_.reset();
  lastTapAt_ = now;
  lastIdle_.clear();
}

void SilentControls::Glance(const std::string& screen) {
  // Once a change is seen it stays set, and the costly walk over the interface is not repeated.
  if (!pending_ || pending_->changed) return;
  pending_->changed = screen != pending_->screen || Differ(pending_->before, Look(), moving_[pending_->screen]);
}

void SilentControls::WatchFrame(bool inputsOff, bool alertShown) {
  if (!pending_) return;
  pending_->inputsWentOff = pending_->inputsWentOff || inputsOff;
  pending_->alertShown = pending_->alertShown || alertShown;
  std::map<int32_t, Sound> sounds;
  for (const engine::AudioSource* source : engine::AudioSource::all()) {
    if (source == nullptr) continue;
    Sound now{source->clip().get(), source->isPlaying(), source->loop(), source->time(), source->oneShotCount()};
    const auto was = pending_->sounds.find(source->GetInstanceID());
    // The first frame only learns what plays already.
    if (was != pending_->sounds.end() && now.playing) {
      const Sound& before = was->second;
      // A sound also starts anew when a clip that does not loop jumps back, say from 0.80 to 0.02
      // seconds. A looping clip wraps by itself, so its position proves nothing; the small margin
      // absorbs rounding.
      const bool started = !before.playing || now.clip != before.clip || now.oneShots > before.oneShots ||
                           (!now.loop && now.time + 1e-3f < before.time);
      pending_->soundStarted = pending_->soundStarted || started;
    } else if (was == pending_->sounds.end() && now.playing && !pending_->sounds.empty()) {
      pending_->soundStarted = true;
    }
    sounds[source->GetInstanceID()] = now;
  }
  // Replacing the map drops sources that are gone and makes this frame the one the next is
  // compared with.
  pending_->sounds = std::move(sounds);
}

std::optional<std::string> SilentControls::Judge(const std::string& screen, double now) {
  if (!pending_) return std::nullopt;
  // Taking the tap out first ends the watch on every return path, so a tap is judged once.
  Pending tap = std::move(*pending_);
  pending_.reset();
  const bool full = now - tap.at >= kAnswerSeconds;
  const Parts after = screen == tap.screen ? Look() : Parts{};
  const std::set<std::string>& moving = moving_[tap.screen];
  // On another screen after is empty, but the screen test has already settled the answer. The
  // flags gathered while watching catch signs that are over by now.
  const bool answered = screen != tap.screen || tap.changed || tap.inputsWentOff || tap.alertShown ||
                        tap.soundStarted || SentBesidesPings() != tap.requests || Differ(tap.before, after, moving);
  std::map<std::string, Heard>& heard = heard_[tap.screen];
  if (answered) {
    // Only a lasting change is a state the answer left; a moment's balloon is not.
    const bool lasting = !after.empty() && Differ(tap.before, after, moving);
    Heard record{lasting ? after : Parts{}, {}, {}, true, 0};
    if (lasting) {
      const std::string page = PageOf(tap.control);
      // Files a change under the control, its page, or both. One part changed or removed on the
      // page is enough to clear onlyShown for good.
      const auto note = [&](const std::string& key, const std::string& look, bool shown) {
        if (moving.contains(key)) return;
        if (Under(key, tap.control)) record.own[key] = look;
        if (!Under(key, page)) return;
        record.onPage[key] = look;
        record.onlyShown = record.onlyShown && shown;
      };
      for (const auto& [key, look] : after) {
        const auto was = tap.before.find(key);
        if (was == tap.before.end() || was->second != look) note(key, look, was == tap.before.end());
      }
      for (const auto& [key, look] : tap.before)
        if (!after.contains(key)) note(key, "", false);
    }
    // A moment's answer leaves the state the last lasting one left standing.
    Heard& kept = heard[tap.control];
    if (lasting) {
      kept = std::move(record);
    } else {
      // For a control heard for the first time this leaves an empty record, so a sound or a page
      // change alone is enough to make it owe answers later.
      kept.silentTaps = 0;
    }
    // Another control's answer leaves the suspect in place.
    if (const auto suspect = suspects_.find(tap.screen);
        suspect != suspects_.end() && suspect->second.get() == tap.go.get())
      suspects_.erase(suspect);
    return std::nullopt;
  }
  const auto known = heard.find(tap.control);
  // A control that has not answered on this screen may simply do nothing, so its silence is no
  // failure.
  if (known == heard.end()) return std::nullopt;
  // Still standing as its last answer left it: nothing is owed.
  if (Stands(known->second, tap.before, moving)) {
    known->second.silentTaps = 0;
    suspects_.erase(tap.screen);
    return std::nullopt;
  }
  if (tap.go.get() == nullptr) return std::nullopt;
  // Set before the check on time, so a tap cut short still asks for a repeat without adding to the
  // count.
  suspects_[tap.screen] = tap.go.get();
  // A tap watched too briefly is heard again, long enough.
  if (!full) return std::nullopt;
  // Silent taps one and two return here and the third reports. The count is not reset by the
  // report, so a further full silent tap reports again until an answer or a standing state clears
  // it.
  if (++known->second.silentTaps < kSilentTaps) return std::nullopt;
  suspects_.erase(tap.screen);
  return fmt::format(
      "a control stopped answering: {} answered a tap on this screen before, and now answers {} taps in a row with "
      "nothing (no page, panel, request, sound, wait or change of what the screen shows)",
      tap.control, kSilentTaps);
}

engine::GameObject* SilentControls::Suspect(const std::string& screen) const {
  const auto suspect = suspects_.find(screen);
  return suspect != suspects_.end() ? suspect->second.get() : nullptr;
}

}  // namespace freekick::app
