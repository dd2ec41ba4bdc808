#pragma once
// What the friends push notification that opened the app said: who sent it,
// its kind and, for a challenge, the tier. It is read afresh at every session;
// once the friend list is in, a challenge becomes a received challenge and an
// online friend an online notice, and a gift launch opens the friends page.

#include <cstdint>
#include <string>

// A challenge as a launch notification names it.
struct MatchRequestData {
  MatchRequestData(int32_t tierId, std::string hostId, std::string userId)
      : TierId(tierId), HostId(std::move(hostId)), UserId(std::move(userId)) {}
  int32_t TierId;
  std::string HostId;
  std::string UserId;
};

class FriendsRemoteNotifications {
 public:
  enum class Type : int32_t { FriendOnline = 0, Challenge = 1, FriendsGift = 2, Unknown = 3 };

  // Cleared before the first Analyze and with the engine.
  static inline bool DidReceiveNotification = false;
  static inline std::string SenderUserId;
  static inline std::string SenderDisplayName;
  static inline int32_t ReceivedTierId = -1;
  static inline Type ReceivedType = Type::Unknown;
  static inline bool HasOpenedApp = false;

  static void Analyze();
  static Type GetNotificationType();
  static bool IsFriendsGiftNotificationAvailable();
  static void Clear();
  // Clears and tells the host activity to discard the notification.
  static void InvalidateData();
  static MatchRequestData MatchData();

  // The friend list arrived: a challenge or online launch of a social player
  // becomes a received challenge or an online notice, and is discarded.
  static void OnFriendsListReceived();
};
