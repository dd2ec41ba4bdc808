#pragma once
// Typed access to extension fields that the clubs protocol puts into the
// extension data of its member and application messages. A message whose
// schema declares the extension holds it in its extension set; any other
// holds it in its unknown-field set; both are read and written. Getters read
// the last occurrence of a single field (all occurrences of a repeated one),
// setters and adders add one more occurrence. A missing message reads as the
// default; writing to a missing message throws std::invalid_argument.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "protocol/player.pb.h"

class Extensions {
 public:
  using Message = google::protobuf::Message;

  // Member data: rank 1, display_name 2, country_code 3, winnings 4, level 5, league 6.
  static uint32_t Getrank(const Message* m) { return static_cast<uint32_t>(LastVarint(m, 1)); }
  static void Setrank(Message* m, uint32_t v) { AddVarint(m, 1, v); }
  static std::string Getdisplay_name(const Message* m) { return LastBytes(m, 2); }
  static void Setdisplay_name(Message* m, const std::string& v) { AddBytes(m, 2, v); }
  static std::string Getcountry_code(const Message* m) { return LastBytes(m, 3); }
  static void Setcountry_code(Message* m, const std::string& v) { AddBytes(m, 3, v); }
  static uint64_t Getwinnings(const Message* m) { return LastVarint(m, 4); }
  static void Setwinnings(Message* m, uint64_t v) { AddVarint(m, 4, v); }
  static uint32_t Getlevel(const Message* m) { return static_cast<uint32_t>(LastVarint(m, 5)); }
  static void Setlevel(Message* m, uint32_t v) { AddVarint(m, 5, v); }
  static uint32_t Getleague(const Message* m) { return static_cast<uint32_t>(LastVarint(m, 6)); }
  static void Setleague(Message* m, uint32_t v) { AddVarint(m, 6, v); }

  // Clubs application data: cost_info 1 (repeated), msg_ref 2, updates 3
  // (repeated), gift_donors 4 (repeated), failure_reason 5.
  static std::vector<protocol::user_info_update> Getcost_info(const Message* m) {
    return AllMessages<protocol::user_info_update>(m, 1);
  }
  static void Addcost_info(Message* m, const protocol::user_info_update& v) { AddBytes(m, 1, v.SerializePartialAsString()); }
  template <class Ref>
  static std::optional<Ref> Getmsg_ref(const Message* m) {
    return LastMessage<Ref>(m, 2);
  }
  template <class Ref>
  static void Setmsg_ref(Message* m, const Ref& v) {
    AddBytes(m, 2, v.SerializePartialAsString());
  }
  static std::vector<protocol::user_info_update> Getupdates(const Message* m) {
    return AllMessages<protocol::user_info_update>(m, 3);
  }
  static void Addupdates(Message* m, const protocol::user_info_update& v) { AddBytes(m, 3, v.SerializePartialAsString()); }
  static std::vector<std::string> Getgift_donors(const Message* m) { return AllBytes(m, 4); }
  static void Addgift_donors(Message* m, const std::string& v) { AddBytes(m, 4, v); }
  static int32_t Getfailure_reason(const Message* m) { return static_cast<int32_t>(LastVarint(m, 5)); }
  static void Setfailure_reason(Message* m, int32_t v) {
    AddVarint(m, 5, static_cast<uint64_t>(static_cast<int64_t>(v)));
  }

 private:
  static uint64_t LastVarint(const Message* m, int number);
  static std::string LastBytes(const Message* m, int number);
  static std::vector<std::string> AllBytes(const Message* m, int number);
  static void AddVarint(Message* m, int number, uint64_t value);
  static void AddBytes(Message* m, int number, const std::string& value);

  template <class M>
  static std::vector<M> AllMessages(const Message* m, int number) {
    std::vector<M> out;
    for (const std::string& bytes : AllBytes(m, number)) {
      M item;
      if (item.ParsePartialFromString(bytes)) out.push_back(std::move(item));
    }
    return out;
  }
  template <class M>
  static std::optional<M> LastMessage(const Message* m, int number) {
    std::vector<std::string> all = AllBytes(m, number);
    if (all.empty()) return std::nullopt;
    // Occurrences of a single message field merge, as the encoding rules say.
    M merged;
    for (const std::string& bytes : all) {
      M part;
      if (part.ParsePartialFromString(bytes)) merged.MergeFrom(part);
    }
    return merged;
  }
};
