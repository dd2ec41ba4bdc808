#pragma once
// Which incoming message kinds reach a handler, and when. The receive thread
// looks each request's type up here; a kind that is not listed, or whose
// condition fails when it is read, is dropped.

#include <cstdint>
#include <span>
#include <string_view>

namespace net {

enum class PostCondition : uint8_t {
  Always,
  MatchActive,           // a multiplayer match runs
  MatchActiveOrPlaying,  // a match runs, or the state is Playing
  StatePlaying,          // the state is Playing
  ShotTaken,             // a running match takes it; one about to start keeps it aside
};

struct DispatchRow {
  int32_t type;
  // The handler the task calls, as the game names it.
  std::string_view handler;
  PostCondition when;
};

class IncomingDispatch {
 public:
  // Every handled kind, in ascending type order.
  static std::span<const DispatchRow> Rows();
  static const DispatchRow* Find(int32_t type);
};

}  // namespace net
