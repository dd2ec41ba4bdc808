#include "downloads/SpriteCacheManager.h"

#include <algorithm>
#include <mutex>

#include "core/MemoryInfo.h"
#include "downloads/HttpImageDownloader.h"
#include "downloads/ResourcesUnloaderManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace {

struct Statics {
  engine::Ref<SpriteCacheManager> instance;
  SpriteCacheManager::ImageRequest imageRequest;
};

Statics& S() {
  static Statics statics;
  static std::once_flag once;
  std::call_once(once, [] {
    engine::OnEngineReset([] { statics = Statics{}; });
  });
  return statics;
}

}  // namespace

void SpriteCacheManager::SetImageRequest(ImageRequest request) { S().imageRequest = std::move(request); }

void SpriteCacheManager::RequestImageThroughDownloader(const std::string& url, int32_t textureSize,
                                                       std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture,
                                                       std::function<void()> onFailure) {
  HttpImageDownloader::Initialize();
  HttpImageDownloader::AddRequest(url, textureSize, [onTexture, onFailure](bool success, const std::vector<uint8_t>& bytes) {
    if (!success) {
      if (onFailure) onFailure();
      return;
    }
    auto texture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::RGBA32, false);
    if (!texture->LoadImage(bytes)) {
      if (onFailure) onFailure();
      return;
    }
    if (onTexture) onTexture(texture);
  });
}

SpriteCacheManager* SpriteCacheManager::Instance() { return S().instance.get(); }

void SpriteCacheManager::Awake() {
  S().instance = this;
  const bool small = MemoryInfo::GetDeviceRamCategory() == MemoryInfo::RamCategory::Small;
  spritesCacheControllerDictionary.clear();
  spritesCacheControllerDictionary.emplace(PERMANENT_CATEGORY, SpritesCacheController(small ? 25 : -1));
  spritesCacheControllerDictionary.emplace(TEMPORARY_CATEGORY, SpritesCacheController(small ? 10 : 60));
  lastLowMemoryHandling = engine::Time::realtimeSinceStartup();
  lowMemoryToken_ = engine::Application::lowMemory().Subscribe([this] { OnLowMemory(); });
}

void SpriteCacheManager::OnDestroy() {
  engine::Application::lowMemory().Unsubscribe(lowMemoryToken_);
  if (S().instance.get() == this) S().instance.Reset();
}

SpriteCacheManager::SpritesCacheController* SpriteCacheManager::ControllerFor(const std::string& category) {
  auto it = spritesCacheControllerDictionary.find(category);
  if (it != spritesCacheControllerDictionary.end()) return &it->second;
  engine::Debug::LogError("SpriteCacheManager: unknown cache category '" + category + "'");
  return nullptr;
}

const SpriteCacheManager::SpritesCacheController* SpriteCacheManager::Controller(const std::string& category) const {
  auto it = spritesCacheControllerDictionary.find(category);
  return it == spritesCacheControllerDictionary.end() ? nullptr : &it->second;
}

std::shared_ptr<engine::Sprite> SpriteCacheManager::GetSpriteFromCache(const std::string& spriteId,
                                                                       const std::string& category, int32_t textureSize,
                                                                       ReceivedCallback onReceived, FailedCallback onFailed) {
  SpritesCacheController* controller = ControllerFor(category);
  if (controller == nullptr) return nullptr;
  if (auto it = controller->cachedSpritesById.find(spriteId); it != controller->cachedSpritesById.end()) {
    const auto sprite = it->second;
    if (controller->CacheSize() > 0) controller->PromoteCachedSpriteToLastUsed(spriteId);
    if (onReceived) onReceived(sprite, spriteId);
    return sprite;
  }
  auto waiting = controller->RequestQueue.find(spriteId);
  if (waiting != controller->RequestQueue.end()) {
    waiting->second.push_back({std::move(onReceived), std::move(onFailed)});
    return nullptr;
  }
  controller->RequestQueue[spriteId].push_back({std::move(onReceived), std::move(onFailed)});
  engine::Ref<SpriteCacheManager> self(this);
  const ImageRequest request = S().imageRequest ? S().imageRequest : ImageRequest(&RequestImageThroughDownloader);
  request(
      spriteId, textureSize,
      [self, category, spriteId](std::shared_ptr<engine::Texture2D> texture) {
        if (SpriteCacheManager* manager = self.get()) manager->OnImageArrived(category, spriteId, texture);
      },
      [self, category, spriteId] {
        if (SpriteCacheManager* manager = self.get()) manager->OnImageFailed(category, spriteId);
      });
  return nullptr;
}

void SpriteCacheManager::OnImageArrived(const std::string& category, const std::string& url,
                                        const std::shared_ptr<engine::Texture2D>& texture) {
  // Tiny pictures are what servers send for a missing image.
  if (!texture || (texture->width() <= 8 && texture->height() <= 8)) {
    OnImageFailed(category, url);
    return;
  }
  SpritesCacheController* controller = ControllerFor(category);
  if (controller == nullptr) return;
  const auto sprite = engine::Sprite::Create(
      texture, engine::Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
      engine::Vector2(0.5f, 0.5f));
  controller->CacheSprite(url, sprite);
  auto waiting = controller->RequestQueue.find(url);
  if (waiting == controller->RequestQueue.end()) return;
  const auto callers = std::move(waiting->second);
  controller->RequestQueue.erase(waiting);
  for (const auto& caller : callers) {
    if (caller.OnReceivedCallback) caller.OnReceivedCallback(sprite, url);
  }
}

void SpriteCacheManager::OnImageFailed(const std::string& category, const std::string& url) {
  SpritesCacheController* controller = ControllerFor(category);
  if (controller == nullptr) return;
  auto waiting = controller->RequestQueue.find(url);
  if (waiting == controller->RequestQueue.end()) return;
  const auto callers = std::move(waiting->second);
  controller->RequestQueue.erase(waiting);
  for (const auto& caller : callers) {
    if (caller.OnFailedCallback) caller.OnFailedCallback(url);
  }
}

void SpriteCacheManager::SpritesCacheController::CacheSprite(const std::string& id,
                                                             const std::shared_ptr<engine::Sprite>& sprite) {
  if (cachedSpritesById.count(id) != 0) return;
  if (SPRITES_CACHE_SIZE > 0 && static_cast<int32_t>(cachedSpritesById.size()) >= SPRITES_CACHE_SIZE &&
      !lruSpriteIds.empty()) {
    const std::string oldest = lruSpriteIds.front();
    lruSpriteIds.pop_front();
    if (auto it = cachedSpritesById.find(oldest); it != cachedSpritesById.end()) {
      engine::Object::DestroyImmediate(it->second.get());
      cachedSpritesById.erase(it);
    }
  }
  cachedSpritesById[id] = sprite;
  // A removed id keeps its old place in the queue; cached again, it holds only the newest, or
  // the old place would evict the fresh sprite before older ones.
  lruSpriteIds.erase(std::remove(lruSpriteIds.begin(), lruSpriteIds.end(), id), lruSpriteIds.end());
  lruSpriteIds.push_back(id);
}

void SpriteCacheManager::SpritesCacheController::PromoteCachedSpriteToLastUsed(const std::string& id) {
  auto it = std::find(lruSpriteIds.begin(), lruSpriteIds.end(), id);
  if (it == lruSpriteIds.end() || lruSpriteIds.size() <= 1) return;
  lruSpriteIds.erase(it);
  lruSpriteIds.push_back(id);
}

void SpriteCacheManager::SpritesCacheController::Clear() {
  cachedSpritesById.clear();
  lruSpriteIds.clear();
  RequestQueue.clear();
}

bool SpriteCacheManager::SpriteIsCached(const std::string& spriteId, const std::string& category) const {
  const SpritesCacheController* controller = Controller(category);
  return controller != nullptr && controller->cachedSpritesById.count(spriteId) != 0;
}

void SpriteCacheManager::ClearCache(const std::string& category) {
  if (SpritesCacheController* controller = ControllerFor(category)) controller->Clear();
}

void SpriteCacheManager::RemoveSpriteFromCache(const std::string& id) {
  for (auto& [name, controller] : spritesCacheControllerDictionary) controller.cachedSpritesById.erase(id);
}

int32_t SpriteCacheManager::GetCacheSize(const std::string& category) const {
  const SpritesCacheController* controller = Controller(category);
  return controller ? controller->CacheSize() : 0;
}

void SpriteCacheManager::SetCacheSize(const std::string& category, int32_t newSize) {
  if (SpritesCacheController* controller = ControllerFor(category)) controller->SetCacheSize(newSize);
}

void SpriteCacheManager::OnLowMemory() {
  const float now = engine::Time::realtimeSinceStartup();
  if (now - lastLowMemoryHandling < kLowMemoryIntervalSeconds) return;
  lastLowMemoryHandling = now;
  ClearCache(PERMANENT_CATEGORY);
  ClearCache(TEMPORARY_CATEGORY);
  if (auto* unloader = ResourcesUnloaderManager::Get()) unloader->RequestUnloadUnusedAssetsNow(true);
}

ENGINE_REGISTER_TYPE(SpriteCacheManager, engine::Component);
