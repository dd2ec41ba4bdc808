#pragma once
// Remote images (player pictures and others, addressed by URL) as sprites, in a permanent and a
// temporary cache, each limited in size with least-recently-used eviction. Requests for an image
// already on its way wait for the same download.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

class SpriteCacheManager : public engine::MonoBehaviour {
 public:
  static inline const std::string PERMANENT_CATEGORY = "p";
  static inline const std::string TEMPORARY_CATEGORY = "t";
  // Low-memory reports closer together than this are ignored (real seconds).
  static constexpr float kLowMemoryIntervalSeconds = 5.0f;

  using ReceivedCallback = std::function<void(const std::shared_ptr<engine::Sprite>& sprite, const std::string& id)>;
  using FailedCallback = std::function<void(const std::string& id)>;

  struct RequestData {
    ReceivedCallback OnReceivedCallback;
    FailedCallback OnFailedCallback;
  };

  class SpritesCacheController {
   public:
    explicit SpritesCacheController(int32_t size) : SPRITES_CACHE_SIZE(size) {}
    int32_t CacheSize() const { return SPRITES_CACHE_SIZE; }
    void SetCacheSize(int32_t size) { SPRITES_CACHE_SIZE = size; }

    int32_t SPRITES_CACHE_SIZE;
    std::map<std::string, std::shared_ptr<engine::Sprite>> cachedSpritesById;
    std::deque<std::string> lruSpriteIds;
    std::map<std::string, std::vector<RequestData>> RequestQueue;

    void CacheSprite(const std::string& id, const std::shared_ptr<engine::Sprite>& sprite);
    void PromoteCachedSpriteToLastUsed(const std::string& id);
    void Clear();
  };

  // Fetches an image: calls back once with a texture, or with none on failure. The server
  // connection's image request fits here; without one bound, the image downloader fetches it.
  using ImageRequest = std::function<void(const std::string& url, int32_t textureSize,
                                          std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture,
                                          std::function<void()> onFailure)>;
  static void SetImageRequest(ImageRequest request);
  // The image downloader's bytes decoded as a PNG texture.
  static void RequestImageThroughDownloader(const std::string& url, int32_t textureSize,
                                            std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture,
                                            std::function<void()> onFailure);

  static SpriteCacheManager* Instance();

  void Awake() override;
  void OnDestroy() override;

  // A cached sprite calls back at once and is returned; otherwise none, and the callback comes
  // when the image arrives. The category is "p" or "t".
  std::shared_ptr<engine::Sprite> GetSpriteFromCache(const std::string& spriteId, const std::string& category,
                                                     int32_t textureSize, ReceivedCallback onReceived,
                                                     FailedCallback onFailed);
  bool SpriteIsCached(const std::string& spriteId, const std::string& category) const;
  // Waiting callers are not told.
  void ClearCache(const std::string& category);
  // From both maps, without destroying the sprite.
  void RemoveSpriteFromCache(const std::string& id);
  int32_t GetCacheSize(const std::string& category) const;
  void SetCacheSize(const std::string& category, int32_t newSize);
  void OnLowMemory();

  // The packaged resources; unloading one drops it from the resource cache.
  template <class T>
  static std::shared_ptr<T> LoadAsset(const std::string& path);
  static void UnloadAsset(std::shared_ptr<void>& asset) { asset.reset(); }

  const SpritesCacheController* Controller(const std::string& category) const;

 private:
  SpritesCacheController* ControllerFor(const std::string& category);
  void OnImageArrived(const std::string& category, const std::string& url, const std::shared_ptr<engine::Texture2D>& texture);
  void OnImageFailed(const std::string& category, const std::string& url);

  std::map<std::string, SpritesCacheController> spritesCacheControllerDictionary;
  float lastLowMemoryHandling = 0.0f;
  engine::EventToken lowMemoryToken_ = 0;
};

template <class T>
std::shared_ptr<T> SpriteCacheManager::LoadAsset(const std::string& path) {
  return engine::Resources::Load<T>(path);
}
