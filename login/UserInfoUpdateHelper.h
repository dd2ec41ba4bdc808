#pragma once
// Every user_info_update the server sends reaches the interested listeners,
// before the connection applies it. A listener may leave (or another join)
// while a message is handed round: the pass walks the list as it was when the
// message came, skipping those that left meanwhile, so no one after a
// leaving listener misses the message.

#include <vector>

#include "protocol/player.pb.h"

class UserInfoUpdateListener {
 public:
  virtual ~UserInfoUpdateListener() = default;
  virtual void OnUserInfoUpdateReceived(const protocol::user_info_update& data) = 0;
};

class UserInfoUpdateHelper {
 public:
  // Once only.
  static void AddListener(UserInfoUpdateListener* listener);
  static void RemoveListener(UserInfoUpdateListener* listener);
  static void OnUserInfoUpdateReceived(const protocol::user_info_update& data);
  static const std::vector<UserInfoUpdateListener*>& Listeners();
  // At engine teardown.
  static void RemoveAllListeners() { listeners().clear(); }

 private:
  static std::vector<UserInfoUpdateListener*>& listeners();
};
