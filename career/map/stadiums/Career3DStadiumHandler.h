#pragma once
// The career map's stadiums: one record and up to four scroller key
// positions per chapter, reachability from the player's medals, and only the
// stadium at the centre of the view and its two neighbours live, taken from
// pools (one per stadium model; custom models arrive in stadium bundles).
// The lock sign or the coming-soon sign stands at the last reachable stadium.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "career/map/scroller/QuantizedDragMovementHandler.h"
#include "core/QueuePool.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "presentation/stage/EventCustomVisualHandler.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

class Career3DStadiumInstance;
class Career3DStageBlocker;
class Career3DComingSoon;
class Career3DStageHandler;
class CareerChapterData;
class CareerChapterUiData;
class CareerStageData;
class FrameDelayer;
class StadiumPersonalization;
class TransformContentRandomizer;

class Career3DStadiumHandler : public engine::MonoBehaviour,
                               public EventCustomVisualHandler::ICareerCustomStadiumBundleDataListener {
 public:
  struct StadiumConfig {
    std::string stadiumTemplate;  // template name in the data, or empty for a bundle's
    std::string stadiumName;
    int32_t stadiumSpawnNumber = 0;
    std::string bundleName;
    // The model a pool copies: made from the template once, kept inactive.
    engine::Ref<Career3DStadiumInstance> model;
    std::shared_ptr<engine::Template> bundleTemplate;
    void Fields(engine::FieldVisitor& visitor);
  };

  struct Career3DStadium {
    int32_t id = 0;
    std::string customStadium;
    std::string customStadiumBundle;
    int32_t stadiumConfigurationId = 0;
    bool isLeft = false;
    engine::Vector3 position{};
    engine::Vector3 rotationEulerAngles{};
    int32_t lowerViewId = -1, mainViewId = -1, nextStadiumViewId = -1, comingSoonViewId = -1;
    std::optional<int32_t> prev, next;
    engine::Ref<Career3DStadiumInstance> instantiatedStadium;
    engine::Ref<TransformContentRandomizer> instantiatedClouds;
  };

  struct OnStadiumEventArgs {
    int32_t id = 0;
    int32_t configurationId = 0;
    bool isLeft = false;
    engine::Transform* stadiumPosition = nullptr;
  };

  using Sender = Career3DStadiumHandler*;
  engine::Event<Sender, const OnStadiumEventArgs&> OnShowStadium, OnHideStadium, OnCenterStadiumChanged;
  engine::Event<Sender> OnMoveAnimationEnded, OnUnlockStageAnimationEnded;

  // ---- scene ----
  std::vector<StadiumConfig> stadiums;
  bool useClouds = false;
  std::string CareerCloudsRightTemplate, CareerCloudsLeftTemplate;
  std::string CareerStageBlockerTemplate, CareerComingSoonTemplate;
  std::string FireworksTemplate;
  // A downloaded custom stadium may ask for no more instances ahead than this.
  int32_t maxCustomStadiumSpawn = 6;

  int32_t medalsOwned = 0;
  // Scroller animation ids: the unlock sequence's two flights and the jump to a chapter.
  static constexpr int32_t kUnlockFlightToSignId = 0;
  static constexpr int32_t kUnlockFlightOnId = 1;
  static constexpr int32_t kMoveAnimationId = 10;
  // Where the unlock sequence's last flight ends.
  int32_t nextKeyPositionToGo = -1;

  // ---- map ----
  void Configure(QuantizedDragMovementHandler* qdmh, Career3DStageHandler* c3dsh,
                 const std::map<int32_t, std::shared_ptr<CareerStageData>>& stagesData,
                 const std::vector<std::shared_ptr<CareerChapterUiData>>& chaptersData, bool dontUpdateGfx,
                 std::optional<int32_t> centerVisualOnStage);
  void Free();
  void UpdateStadiums(const std::map<int32_t, std::shared_ptr<CareerStageData>>& stagesData,
                      std::optional<int32_t> centerVisualOnStage);
  void UpdateStadiumStatus(bool dontUpdateGfx);
  int32_t GetStadiumChaptersAvailability(int32_t medals, std::vector<std::shared_ptr<CareerChapterData>>& available,
                                         std::vector<std::shared_ptr<CareerChapterData>>& unavailable,
                                         std::vector<std::shared_ptr<CareerChapterData>>& excluded) const;
  void SetStageLimitGfx();
  void SetMedalOwned(int32_t medals) { medalsOwned = medals; }
  void UpdateStadiumsIngame(int32_t mainStadiumId, const std::vector<int32_t>& activeIds);
  // A jump of the view to a chapter's main view; the end is OnMoveAnimationEnded.
  void AnimateMoveToStage(int32_t chapterId);
  // New medals that reach a new chapter: the view flies to the lock sign, the
  // sign turns to "unlocked", and the view flies on to the next stadium (or
  // back). The end is OnUnlockStageAnimationEnded, at once when nothing opens.
  void AnimateStageUnlocking(int32_t medals, std::optional<int32_t> nextStadiumId);
  // Fireworks at each anchor of a live stadium, red turned to its tint.
  void StartFireworks(int32_t stadiumId);
  void StopAllFireworks();
  size_t FireworksCount() const { return instantiatedFireworks.size(); }

  Career3DStadiumInstance* GetCareer3DStadium(const Career3DStadium& stadium);
  QueuePool<Career3DStadiumInstance>* GetStadiumPool(const Career3DStadium& stadium);
  std::vector<int32_t> GetVisibleStadiumIds() const;
  std::vector<int32_t> GetVisibleStadiumConfigurationIds() const;
  std::vector<int32_t> GetAllStadiumsIds() const;
  int32_t GetStadiumDragIdx(int32_t stadiumId) const;
  const Career3DStadium* FindStadium(int32_t id) const;
  Career3DStageBlocker* stageBlocker() const { return careerStageBlocker_.get(); }
  Career3DComingSoon* comingSoon() const { return careerComingSoon_.get(); }

  // ---- pools and warm-up ----
  void Prewarm();
  void FillInFrameDelayer(FrameDelayer* frameDelayer);
  bool GenerateStadiums(int32_t step);
  QueuePool<Career3DStadiumInstance>* GetStadiumPoolByNumber(int32_t step);
  bool GenerateLeftCouds(int32_t step, QueuePool<TransformContentRandomizer>* pool);
  bool GenerateRightCouds(int32_t step, QueuePool<TransformContentRandomizer>* pool);
  void Destroy();
  QueuePool<Career3DStadiumInstance>* FindPool(const std::string& name);
  QueuePool<TransformContentRandomizer>* cloudsPool(bool left) const {
    return left ? CareerCloudsLeftPool.get() : CareerCloudsRightPool.get();
  }

  // ---- custom stadium bundles ----
  void CheckBundlesToDownload();
  void DownloadStadiumBundle(bool checkBundle);
  void UnloadCustomStadium();
  const std::vector<std::string>& customStadiumBundles() const { return listOfCustomStadiumBundles; }
  void OnNewCustomStadiumBundleDataLoaded(const std::string& bundleName,
                                          const std::shared_ptr<CareerCustomStageHandler>& data) override;
  void OnNewCustomStadiumBundleDataUnLoaded(const std::string& bundleName) override;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void MakeMissingPools();
  void MakeCloudPools(int32_t count);
  bool PrepareModel(StadiumConfig& config);
  void ReleaseVisible(Career3DStadium& record);
  void PlaceAtBlocker(engine::Transform* sign, const Career3DStadium& record) const;
  void RaiseCenter(int32_t chapterId);
  void Qdmh_OnActiveKeyPositionChanged(const QuantizedDragMovementHandler::OnActiveKeyPositionChangedEventArgs& e);
  void Qdmh_OnKeyPositionChangedType(const QuantizedDragMovementHandler::OnKeyPositionChangedEventArgs& e);
  void MovementHandler_OnDragBegin();
  void MovementHandler_OnAnimationEnded(const QuantizedDragMovementHandler::OnAnimationEndedEventArgs& e);
  void CareerStageBlocker_OnAnimationEnded();
  void OnTextInterpolatorFinished();
  void SubscribeBlocker();
  void UnsubscribeScroller();
  engine::GameObject* TemplateHolder();
  template <class T>
  T* MakeFromTemplate(const std::string& name, engine::GameObject* parent, bool keepInactive);
  bool GenerateClouds(int32_t step, QueuePool<TransformContentRandomizer>* pool,
                      engine::Ref<TransformContentRandomizer>& actual,
                      std::optional<std::vector<engine::Ref<TransformContentRandomizer>>>& generated);

  std::map<int32_t, Career3DStadium> allStadiums;
  std::vector<int32_t> allStadiumOrder;
  std::vector<int32_t> visibleStadiums;
  // Insertion-ordered: name and pool.
  std::vector<std::pair<std::string, std::unique_ptr<QueuePool<Career3DStadiumInstance>>>> stadiumPoolCollection;
  std::unique_ptr<QueuePool<TransformContentRandomizer>> CareerCloudsRightPool, CareerCloudsLeftPool;
  engine::Ref<TransformContentRandomizer> cloudsRightModel_, cloudsLeftModel_;
  engine::Ref<Career3DStageBlocker> careerStageBlocker_;
  engine::Ref<Career3DComingSoon> careerComingSoon_;
  engine::Ref<engine::GameObject> templateHolder_;
  engine::Ref<QuantizedDragMovementHandler> movementHandler;
  engine::Ref<Career3DStageHandler> stageHandler;
  engine::EventToken activeToken_ = 0, typeToken_ = 0, beginToken_ = 0, animationToken_ = 0;
  engine::Ref<QuantizedDragMovementHandler> animationSubscribedTo_;
  std::shared_ptr<CareerChapterData> currentMaxChapter;
  std::vector<std::shared_ptr<CareerChapterData>> availableStages, unavailableStages;
  std::vector<int32_t> activeStadiumIds;
  bool hasActiveStadiumIds_ = false;
  bool firstStadiumUpdate = true;
  std::vector<std::string> listOfCustomStadiumBundles;
  engine::Ref<Career3DStadiumInstance> actualStadium;
  // Each warmed instance with the name of the pool it came from.
  std::optional<std::vector<std::pair<engine::Ref<Career3DStadiumInstance>, std::string>>> generatedStadiums;
  engine::Ref<TransformContentRandomizer> actualLeftCouds, actualRightCouds;
  std::optional<std::vector<engine::Ref<TransformContentRandomizer>>> generatedLeftClouds, generatedRightClouds;
  bool subscribedToBundles_ = false;
  std::vector<engine::Ref<engine::GameObject>> instantiatedFireworks;
  engine::EventToken blockerToken_ = 0;
};
