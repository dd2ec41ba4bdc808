#pragma once
// The gift flows: six chains of steps built once, the server steps of each
// flow and then the gifts manager's own steps, found by name so that the
// chains need not know the manager. Each flow gets a fresh bag; the final
// step reads "success" from it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/ChainedAction.h"
#include "social/friends/GiftsManager.h"

class GiftFlow {
 public:
  using Bag = Vel_ServicesUtils::GenericParameters;
  using Action = std::function<void(Bag&)>;
  // The flow's outcome; `unanswered` when the server stayed silent or the connection went.
  using Callback = std::function<void(bool success, bool unanswered)>;

  static constexpr const char* ACTION_UPDATE_GIFTS_COOLDOWNS = "update_gifts_cooldowns";
  static constexpr const char* ACTION_RELOAD_GIFT_SUGGESTIONS = "reload_gift_suggestions";
  static constexpr const char* ACTION_EVALUATE_INCOMPLETE_ITEMS = "evaluate_incomplete_items";
  static constexpr const char* PARAM_SUCCESS = "success";
  static constexpr const char* PARAM_UNANSWERED = "unanswered";
  static constexpr const char* PARAM_GIFTS_TO_CONSUME = "gifts_to_consume";
  static constexpr const char* PARAM_GIFT_REQUESTS_TO_CONSUME = "gift_requests_to_consume";
  static constexpr const char* PARAM_GIFTS_RECIPIENT_USER_IDS_LIST = "gifts_recipient_user_ids_list";
  static constexpr const char* PARAM_GIFTS_REQUESTS_RECIPIENT_USER_IDS_LIST = "gift_requests_recipient_user_ids_list";

  using AcceptAllData = GiftFlowAcceptAllData;

  // A later definition replaces the earlier one, but reaches only chains built after it.
  static void DefineCustomAction(const std::string& name, Action action);
  // The registered action, else one that does nothing.
  static Action GetCustomAction(const std::string& name);
  static void Initialize();
  static bool Initialized();
  // The chain's last step: hands the bag's outcome to the flow's callback, when there is one.
  static Vel_ServicesUtils::ParametersCallback BooleanExecutorCallback(Callback callback);

  // Nothing happens (the callback included) before Initialize.
  static void AcceptGift(const GiftData& gift, Callback callback);
  static void AcceptGiftAndReturn(const GiftData& gift, Callback callback);
  static void AcceptGiftRequest(const GiftData& gift, Callback callback);
  static void SendGifts(const std::vector<std::string>& recipientsUserIds, Callback callback);
  static void RequestGifts(const std::vector<std::string>& recipientsUserIds, Callback callback);
  static void AcceptAll(const std::optional<AcceptAllData>& acceptAllData, Callback callback);
};
