/*
 * Each channel turns a message into rich-text markup through one virtual call that returns a
 * string and writes nothing. Most topics differ only in the colour and tag they hand to a shared
 * base, while the database channel builds its own markup. The priorities are plain public fields
 * that the formatting ignores.
 */
#pragma once
// Developers' tracing channels: each formats a message of one topic behind a
// coloured tag. The game writes nothing through them.

#include <string>

namespace Quillon::RYLog {

enum class LogPriority : int32_t { None = 0, Essential = 1, Default = 2, Detailed = 3 };

class ILogChannel {
 public:
  virtual ~ILogChannel() = default;
  virtual std::string BuildLogMessage(const std::string& message) const = 0;
  // The two priorities start out different, Default against None, and no code here copies one to
  // the other.
  LogPriority DefaultPriority = LogPriority::Default;
  LogPriority CurrentPriority = LogPriority::None;
};

// Derives from the interface directly because its line has another shape: a bold tag, and the
// message itself wrapped in white.
class DatabaseLogChannel : public ILogChannel {
 public:
  // Assigned in the body because a base class member cannot appear in this constructor's
  // initialiser list.
  DatabaseLogChannel() { DefaultPriority = LogPriority::Essential; }
  std::string BuildLogMessage(const std::string& message) const override {
    return "<color=#00EEDD><b>DB:</b></color> <color=#FFFFFF>" + message + "</color>";
  }
};

}  // namespace Quillon::RYLog

// A channel whose line is the tag in its colour followed by the message.
class TaggedLogChannel : public Quillon::RYLog::ILogChannel {
 public:
  // Only the pointers are kept, so both texts must outlive the channel; string literals do.
  TaggedLogChannel(const char* color, const char* tag) : color_(color), tag_(tag) {}
  std::string BuildLogMessage(const std::string& message) const override {
    // Starting from a std::string makes each + a concatenation. With "black", "CONFIG" and "5" the
    // result is "<color=black>[CONFIG]</color> 5".
    return std::string("<color=") + color_ + ">[" + tag_ + "]</color> " + message;
  }

 private:
  const char* color_;
  const char* tag_;
};

class ConfigurationLog : public TaggedLogChannel {
 public:
  ConfigurationLog() : TaggedLogChannel("black", "CONFIG") {}
};
class BoostsLog : public TaggedLogChannel {
 public:
  BoostsLog() : TaggedLogChannel("brown", "BOOSTS") {}
};
class KnockoutLog : public TaggedLogChannel {
 public:
  KnockoutLog() : TaggedLogChannel("blue", "KNOCKOUT") {}
};
class LuckyshotLog : public TaggedLogChannel {
 public:
  LuckyshotLog() : TaggedLogChannel("green", "LUCKYSHOT") {}
};
class TrickshotsLog : public TaggedLogChannel {
 public:
  TrickshotsLog() : TaggedLogChannel("red", "TRICKSHOTS") {}
};
class ReroraMissionsLog : public TaggedLogChannel {
 public:
  ReroraMissionsLog() : TaggedLogChannel("pink", "RERORA_MISSIONS") {}
};
class ServerConnectionLog : public TaggedLogChannel {
 public:
  ServerConnectionLog() : TaggedLogChannel("white", "SERVER") {}
};
class GenericUILog : public TaggedLogChannel {
 public:
  GenericUILog() : TaggedLogChannel("purple", "UI") {}
};
