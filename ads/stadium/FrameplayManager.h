#pragma once
// The in-stadium ad manager: owns the pool of advert objects that the
// stadium's surfaces borrow by surface id, decides from the player's A/B
// group whether and in which style the stadium shows adverts, starts, stops
// and restarts the in-stadium SDK's session (only ever restarted off-game),
// checks for two groups that adverts really arrive, and measures how long
// each advert takes to load.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace FrameplaySDK {

class FrameplayAdSpace;

class FrameplayManager : public Manager<FrameplayManager> {
 public:
  static constexpr const char* AB_TEST_FRAMEPLAY = "frameplay";
  static constexpr float kRefreshSeconds = 10.0f;
  static constexpr float kAvailabilityCheckSeconds = 8.0f;
  static constexpr float kRetrySeconds = 3.0f;

  // The SDK's data asset.
  struct DataAsset {
    bool testMode = false;
    void Fields(engine::FieldVisitor& v);
  };

  // One pool entry: an ad space and the pool index it serves.
  class Ad {
   public:
    // `source`: the template it was made from; `copy`: a synchronised copy rather than a master.
    Ad(FrameplayAdSpace* adSpace, int32_t fsAdID, FrameplayManager* owner, std::string source = {}, bool copy = false);
    FrameplayAdSpace* adSpace() const { return adSpace_.get(); }
    int32_t fsAdID() const { return fsAdID_; }
    // No surface holds it: its object is a direct child of the manager.
    bool isFree() const;
    std::string internalId() const;
    // Its object is gone (destroyed with a board that held it).
    bool lost() const { return adSpace_.IsDestroyed(); }
    const std::string& source() const { return source_; }
    bool copy() const { return copy_; }
    engine::GameObject* GetAd(bool forceSynchedAd);
    void RefreshAd(const std::string& abTestGroup);
    void Synch(FrameplayAdSpace* child);
    void PauseAfterDelay(FrameplayAdSpace* space, float delay);
    void DeactivateAfterDelay(engine::GameObject* object, float delay);
    bool operator==(const Ad& other) const { return internalId() == other.internalId(); }

   private:
    engine::Ref<FrameplayAdSpace> adSpace_;
    int32_t fsAdID_ = 0;
    engine::Ref<FrameplayManager> owner_;
    std::string source_;
    bool copy_ = false;
  };

  // ---- scene data ----
  engine::Ref<engine::Camera> camera;
  std::vector<std::string> staticAdSpaceTemplates, dynamicAdSpaceTemplates;
  int32_t numOfADSpace = 0;
  DataAsset fda;
  int32_t playerAge = -1;
  int32_t playerGender = 0;
  int32_t playerLanguage = 42;
  std::string playerId;

  engine::Event<bool> onCheckAdsAvailability;

  int32_t UniqueAdsCount();
  std::vector<float> LoadTimeAds() const;
  const std::string& AbTestGroup() const { return abTestGroup_; }
  bool AllowDataCollection() const { return allowDataCollection_; }
  bool IsTestMode() const { return fda.testMode; }
  bool areAdsVisible() const { return areAdsVisible_; }
  bool isInitialized() const { return isInitialized_; }
  engine::Camera* Camera();
  void SetCamera(engine::Camera* value);

  // The advert object for a surface, and whether its advert has loaded.
  std::pair<engine::Transform*, bool> GetSpaceAd(int32_t id, bool forceSynchedAd);
  void FreeSpaceAd(engine::Transform* ad);
  void RefreshAllAds();
  void OnSessionStateReceived();
  void CheckAdsAvailability();
  void InitializeSession(bool allowDataCollection, const std::function<void()>& onSessionInitialized);
  void TryShutdownSession(const std::function<void()>& onSessionEnded);
  // A new permission takes a new session.
  void ReinitializeSession(bool allowDataCollection, const std::function<void()>& onSessionReinitialized);

  void Init();
  void Setup();
  void InstantiateAllAdSpaces();
  void AdLoaded(FrameplayAdSpace* adSpace);

  const std::vector<Ad>& adSpacesLeft() const { return adSpacesLeft_; }
  const std::map<int32_t, std::string>& idConverter() const { return idConverter_; }
  void SetLoadTime(const std::string& surfaceId, float start, float end);

  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool StaticStyle() const { return abTestGroup_ == "A" || abTestGroup_ == "C"; }
  bool DynamicStyle() const { return abTestGroup_ == "B" || abTestGroup_ == "D"; }
  bool ShowsAdverts() const { return StaticStyle() || DynamicStyle(); }
  engine::GameObject* MakeAdvertObject(const std::string& path);
  // A new ad space from a template, under the manager, its loads heard.
  FrameplayAdSpace* MakeAdSpace(const std::string& path);
  void BuildCopy(int32_t k);
  void ReplaceLostAdverts();
  void RestartFirstAdvert(const std::vector<Ad>& masters);

  std::vector<Ad> adSpacesLeft_;
  std::map<int32_t, std::string> idConverter_;
  std::vector<Ad> staticAdSpaces_, dynamicAdSpaces_;
  int32_t uniqueAdsCount_ = 0;
  bool isInitialized_ = false;
  bool areAdsVisible_ = false;
  std::string abTestGroup_ = "Control";
  bool allowDataCollection_ = false;
  // Per surface id, in the order the records were made: (start, end) in game seconds.
  std::vector<std::pair<std::string, std::pair<float, float>>> loadTimeAdsDict_;
};

}  // namespace FrameplaySDK
