#pragma once
// Social-network users as the game keeps them, their picture addresses and a
// least-recently-used cache of their pictures.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Vel_Facebook::Utils {

class FacebookUser {
 public:
  FacebookUser(std::string id, std::string name, std::string pictureUrl)
      : id_(std::move(id)), name_(std::move(name)), pictureUrl_(std::move(pictureUrl)) {}
  const std::string& Id() const { return id_; }
  const std::string& Name() const { return name_; }
  const std::string& PictureUrl() const { return pictureUrl_; }
  std::shared_ptr<engine::Sprite> Sprite;

 private:
  std::string id_;
  std::string name_;
  std::string pictureUrl_;
};

// One pending gift or gift request of the player's app requests.
class FacebookGiftObject {
 public:
  struct User {
    std::string userId;
    std::string displayName;
    static User Empty() { return {}; }
    const std::string& GetId() const { return userId; }
    const std::string& GetName() const { return displayName; }
  };

  static FacebookGiftObject Empty() { return {}; }
  const std::string& RequestId() const { return requestId; }
  bool IsGiftRequest() const { return isGiftRequest; }
  const std::string& FromUserId() const { return fromUser.userId; }
  const std::string& FromUserName() const { return fromUser.displayName; }
  const std::string& ToUserId() const { return toUser.userId; }
  const std::string& ToUserName() const { return toUser.displayName; }
  void SetRequestId(std::string id) { requestId = std::move(id); }
  void SetIsGiftRequest(bool value) { isGiftRequest = value; }
  void SetFromUser(std::string id, std::string name) { fromUser = User{std::move(id), std::move(name)}; }
  void SetToUser(std::string id, std::string name) { toUser = User{std::move(id), std::move(name)}; }

 private:
  std::string requestId;
  bool isGiftRequest = false;
  User fromUser;
  User toUser;
};

// The player's pending app requests, by kind ("invite", "gift", "gift_request").
struct FacebookAppRequestResponse {
  std::vector<std::string> invites;
  std::vector<FacebookGiftObject> gifts;
  std::vector<FacebookGiftObject> giftRequests;

  static FacebookAppRequestResponse Empty() { return {}; }
  void AddInviteId(std::string id) { invites.push_back(std::move(id)); }
  void AddGiftObject(const FacebookGiftObject* gift) {
    if (gift == nullptr) return;
    (gift->IsGiftRequest() ? giftRequests : gifts).push_back(*gift);
  }
};

class FacebookUtil {
 public:
  // The graph endpoint ("https://host/"), a setting; only https addresses are taken.
  static bool SetGraphEndpoint(const std::string& address);
  static const std::string& GraphEndpoint();

  // Nothing for an empty id or without an endpoint. The id comes from graph
  // answers and server rows, so it is percent-encoded: it can never change the path.
  static std::optional<std::string> GetGraphApiPictureUrl(const std::string& facebookId, int32_t pictureResolution);
  // A graph query path, "/<id>/picture" with "?g&width=..&height=..&type=.." options.
  static std::string GetPictureURL(const std::string& facebookId, std::optional<int32_t> width = std::nullopt,
                                   std::optional<int32_t> height = std::nullopt,
                                   std::optional<std::string> type = std::nullopt);
  static std::shared_ptr<engine::Sprite> CreateSpriteFromTexture(const std::shared_ptr<engine::Texture2D>& texture);

  static constexpr const char* APPREQUEST_DATA_INVITE = "invite";
  static constexpr const char* APPREQUEST_DATA_GIFT = "gift";
  static constexpr const char* APPREQUEST_DATA_GIFT_REQUEST = "gift_request";
};

class SpritesCache {
 public:
  // 0 or less: no cap.
  explicit SpritesCache(int32_t picturesCap) : picturesCap_(picturesCap) {}

  void Add(const std::string& spriteId, std::shared_ptr<engine::Sprite> sprite);
  bool SpriteIsCached(const std::string& spriteId) const { return cachedSpritesById_.count(spriteId) != 0; }
  std::shared_ptr<engine::Sprite> Get(const std::string& spriteId) const;
  void ClearCache();
  // Least recently used first.
  const std::deque<std::string>& UseOrder() const { return lruSpriteIds_; }

 private:
  void Promote(const std::string& spriteId);

  int32_t picturesCap_;
  std::map<std::string, std::shared_ptr<engine::Sprite>> cachedSpritesById_;
  std::deque<std::string> lruSpriteIds_;
};

}  // namespace Vel_Facebook::Utils
