/*
 * Plays the newsfeed board behind a set of C functions, with one State under one mutex. The game
 * registers its callbacks and calls start; after that a show request can open the board, and
 * closing it, from the game or from a test, goes through one shared path. Callbacks are copied
 * under the lock and called after it is released, because they may call back into these functions.
 * Most setters only leave a line in the native call log.
 */
#include "platform/DesktopNewsfeedLibrary.h"

#include <mutex>
#include <string>

#include "platform/NativeLibrary.h"

namespace platform {

namespace {

struct State {
  // In the order messages, unread, unreadUrgent: three messages, one unread, no unread urgent one.
  DesktopNewsfeedLibrary::Counts counts{3, 1, 0};
  bool showsBoards = true;
  bool started = false;
  bool boardShown = false;
  DesktopNewsfeedLibrary::Callback didAppear = nullptr;
  DesktopNewsfeedLibrary::Callback didDisappear = nullptr;
  DesktopNewsfeedLibrary::Callback videoStarts = nullptr;
  DesktopNewsfeedLibrary::Callback videoEnds = nullptr;
  DesktopNewsfeedLibrary::ActionCallback validate = nullptr;
  DesktopNewsfeedLibrary::ActionCallback perform = nullptr;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

State& Current() {
  static State state;
  return state;
}

void Record(std::string call) { NativeLibrary::Record(std::move(call)); }

// Building a std::string from a null pointer is undefined, so null is logged as empty text.
std::string Text(const char* text) { return text != nullptr ? text : ""; }

// Opens the board; the appearance is reported outside the lock.
uint32_t Show(const char* name) {
  Record(name);
  DesktopNewsfeedLibrary::Callback appeared = nullptr;
  {
    std::lock_guard<std::mutex> guard(Lock());
    State& s = Current();
    // Refuses before start, with boards switched off and while a board is open, so didAppear is
    // called at most once per opening. The request has been logged even then.
    if (!s.started || !s.showsBoards || s.boardShown) return 0u;
    // Set before the callback runs, so a game that asks from inside it finds the board open and
    // cannot open a second one.
    s.boardShown = true;
    appeared = s.didAppear;
  }
  if (appeared != nullptr) appeared();
  return 1u;
}

void Close() {
  DesktopNewsfeedLibrary::Callback gone = nullptr;
  {
    std::lock_guard<std::mutex> guard(Lock());
    // Closing a closed board does nothing, which keeps each disappearance paired with an opening.
    if (!Current().boardShown) return;
    Current().boardShown = false;
    gone = Current().didDisappear;
  }
  if (gone != nullptr) gone();
}

}  // namespace

extern "C" {

// The callback setters work alike: they log the name without the "desktop_" prefix, and the last
// pointer set wins. Null switches that report off.
void desktop_zo_newsfeed_setNewsfeedBoardDidAppearCallback(DesktopNewsfeedLibrary::Callback c) {
  Record("zo_newsfeed_setNewsfeedBoardDidAppearCallback");
  std::lock_guard<std::mutex> guard(Lock());
  Current().didAppear = c;
}
void desktop_zo_newsfeed_setNewsfeedBoardDidDisappearCallback(DesktopNewsfeedLibrary::Callback c) {
  Record("zo_newsfeed_setNewsfeedBoardDidDisappearCallback");
  std::lock_guard<std::mutex> guard(Lock());
  Current().didDisappear = c;
}
void desktop_zo_newsfeed_setNewsfeedValidActionCallback(DesktopNewsfeedLibrary::ActionCallback c) {
  Record("zo_newsfeed_setNewsfeedValidActionCallback");
  std::lock_guard<std::mutex> guard(Lock());
  Current().validate = c;
}
void desktop_zo_newsfeed_setNewsfeedPerformActionCallback(DesktopNewsfeedLibrary::ActionCallback c) {
  Record("zo_newsfeed_setNewsfeedPerformActionCallback");
  std::lock_guard<std::mutex> guard(Lock());
  Current().perform = c;
}
void desktop_zo_newsfeed_setNewsfeedBoardWillShowVideoCallback(DesktopNewsfeedLibrary::Callback c) {
  Record("zo_newsfeed_setNewsfeedBoardWillShowVideoCallback");
  std::lock_guard<std::mutex> guard(Lock());
  Current().videoStarts = c;
}
void desktop_zo_newsfeed_setNewsfeedBoardFinishedShowingVideoCallback(DesktopNewsfeedLibrary::Callback c) {
  Record("zo_newsfeed_setNewsfeedBoardFinishedShowingVideoCallback");
  std::lock_guard<std::mutex> guard(Lock());
  Current().videoEnds = c;
}
void desktop_zo_newsfeed_setSandBox(uint32_t value) { Record("zo_newsfeed_setSandBox(" + std::to_string(value) + ")"); }
void desktop_zo_newsfeed_setShowBadge(uint32_t value) { Record("zo_newsfeed_setShowBadge(" + std::to_string(value) + ")"); }
void desktop_zo_newsfeed_setMinimumSessionDuration(int32_t value) {
  Record("zo_newsfeed_setMinimumSessionDuration(" + std::to_string(value) + ")");
}
void desktop_zo_newsfeed_start(const char* applicationId) {
  Record("zo_newsfeed_start(" + Text(applicationId) + ")");
  std::lock_guard<std::mutex> guard(Lock());
  // Until this flag is set the counts read 0 and no board opens. Only Reset clears it.
  Current().started = true;
}
uint32_t desktop_zo_newsfeed_showBoard() { return Show("zo_newsfeed_showBoard"); }
uint32_t desktop_zo_newsfeed_showUrgentBoard() { return Show("zo_newsfeed_showUrgentBoard"); }
void desktop_zo_newsfeed_dismissBoard() {
  // The game's own dismissal is logged; CloseBoard, the player's, takes the same path without a
  // log line.
  Record("zo_newsfeed_dismissBoard");
  Close();
}
void desktop_zo_newsfeed_setPayingUser(uint32_t value) { Record("zo_newsfeed_setPayingUser(" + std::to_string(value) + ")"); }
void desktop_zo_newsfeed_setVideoTimeout(uint32_t value) { Record("zo_newsfeed_setVideoTimeout(" + std::to_string(value) + ")"); }
void desktop_zo_newsfeed_setVideoMinimumMemory(uint32_t value) {
  Record("zo_newsfeed_setVideoMinimumMemory(" + std::to_string(value) + ")");
}
void desktop_zo_newsfeed_setVideoMinimumOS(uint32_t os, uint32_t major, uint32_t minor, uint32_t patch) {
  Record("zo_newsfeed_setVideoMinimumOS(" + std::to_string(os) + "," + std::to_string(major) + "," + std::to_string(minor) +
         "," + std::to_string(patch) + ")");
}
uint32_t desktop_zo_newsfeed_unreadMessagesCount() {
  std::lock_guard<std::mutex> guard(Lock());
  return Current().started ? Current().counts.unread : 0u;
}
uint32_t desktop_zo_newsfeed_unreadUrgentMessagesCount() {
  std::lock_guard<std::mutex> guard(Lock());
  return Current().started ? Current().counts.unreadUrgent : 0u;
}
uint32_t desktop_zo_newsfeed_messagesCount() {
  std::lock_guard<std::mutex> guard(Lock());
  return Current().started ? Current().counts.messages : 0u;
}
uint32_t desktop_zo_newsfeed_canShowUrgentBoard() {
  std::lock_guard<std::mutex> guard(Lock());
  // The same three conditions as in Show, and all must hold, since the conditional operator binds
  // last. The unread urgent count plays no part.
  return Current().started && Current().showsBoards && !Current().boardShown ? 1u : 0u;
}
void desktop_zo_newsfeed_setLanguage(uint32_t language) {
  Record("zo_newsfeed_setLanguage(" + std::to_string(language) + ")");
}

}  // extern "C"

void DesktopNewsfeedLibrary::SetCounts(Counts counts) {
  std::lock_guard<std::mutex> guard(Lock());
  Current().counts = counts;
}

void DesktopNewsfeedLibrary::SetShowsBoards(bool value) {
  std::lock_guard<std::mutex> guard(Lock());
  Current().showsBoards = value;
}

bool DesktopNewsfeedLibrary::BoardShown() {
  std::lock_guard<std::mutex> guard(Lock());
  return Current().boardShown;
}

void DesktopNewsfeedLibrary::CloseBoard() { Close(); }

void DesktopNewsfeedLibrary::StartVideo() {
  Callback starts = nullptr;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (!Current().boardShown) return;
    starts = Current().videoStarts;
  }
  if (starts != nullptr) starts();
}

void DesktopNewsfeedLibrary::EndVideo() {
  Callback ends = nullptr;
  {
    std::lock_guard<std::mutex> guard(Lock());
    // Unlike StartVideo this does not ask for an open board, so a video's end is still reported
    // after the board has closed.
    ends = Current().videoEnds;
  }
  if (ends != nullptr) ends();
}

bool DesktopNewsfeedLibrary::OfferAction(const char* actionType, const char* parameters, bool perform) {
  ActionCallback callback = nullptr;
  {
    std::lock_guard<std::mutex> guard(Lock());
    callback = perform ? Current().perform : Current().validate;
  }
  // Without a registered callback the answer is no; otherwise any nonzero result counts as yes.
  // The strings are passed on as they are, null included.
  return callback != nullptr && callback(actionType, parameters) != 0;
}

void DesktopNewsfeedLibrary::Reset() {
  std::lock_guard<std::mutex> guard(Lock());
  // Drops the registered callbacks and the started flag too, and an open board vanishes without
  // didDisappear. The game must register and start again afterwards.
  Current() = State{};
}

}  // namespace platform
