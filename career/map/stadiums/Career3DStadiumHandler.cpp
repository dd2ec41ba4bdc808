#include "career/map/stadiums/Career3DStadiumHandler.h"

#include <algorithm>

#include "career/core/CareerManager.h"
#include "career/map/MapTemplates.h"
#include "career/map/stadiums/Career3DStadiumInstance.h"
#include "career/map/stadiums/Career3DStageBlocker.h"
#include "career/map/stages/Career3DStageHandler.h"
#include "config/ReroraABTests.h"
#include "core/FrameDelayer.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"
#include "presentation/quality/AssetGPULoader.h"
#include "presentation/stage/CareerCustomStageHandler.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "ui/widgets/TransformContentRandomizer.h"

ENGINE_REGISTER_TYPE(Career3DStadiumHandler, engine::Component);

using KT = QuantizedDragMovementHandler::KeyPositionType;

namespace {

bool IsZero(const engine::Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }

}  // namespace

void Career3DStadiumHandler::StadiumConfig::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("stadiumTemplate", stadiumTemplate);
  visitor.Field("stadiumName", stadiumName);
  visitor.Field("stadiumSpawnNumber", stadiumSpawnNumber);
  visitor.Field("bundleName", bundleName);
}

void Career3DStadiumHandler::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("stadiums", stadiums);
  visitor.Field("useClouds", useClouds);
  visitor.Field("CareerCloudsRightTemplate", CareerCloudsRightTemplate);
  visitor.Field("CareerCloudsLeftTemplate", CareerCloudsLeftTemplate);
  visitor.Field("CareerStageBlockerTemplate", CareerStageBlockerTemplate);
  visitor.Field("CareerComingSoonTemplate", CareerComingSoonTemplate);
  visitor.Field("FireworksTemplate", FireworksTemplate);
  visitor.Field("maxCustomStadiumSpawn", maxCustomStadiumSpawn);
}

void Career3DStadiumHandler::Awake() { firstStadiumUpdate = true; }

void Career3DStadiumHandler::OnDestroy() {
  UnsubscribeScroller();
  if (Career3DStageBlocker* blocker = careerStageBlocker_.get()) blocker->OnAnimationEnded.Unsubscribe(blockerToken_);
  if (QuantizedDragMovementHandler* old = animationSubscribedTo_.get()) old->OnAnimationEnded.Unsubscribe(animationToken_);
  if (subscribedToBundles_)
    if (EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get()) visuals->Unsubscribe(this);
}

// ---- templates ----

engine::GameObject* Career3DStadiumHandler::TemplateHolder() { return career_map::ModelHolder(templateHolder_, gameObject()); }

template <class T>
T* Career3DStadiumHandler::MakeFromTemplate(const std::string& name, engine::GameObject* parent, bool keepInactive) {
  return career_map::MakeFromTemplate<T>(name, parent, keepInactive);
}

bool Career3DStadiumHandler::PrepareModel(StadiumConfig& config) {
  if (config.model) return true;
  engine::GameObject* go = nullptr;
  if (config.bundleTemplate) {
    go = engine::Instantiate(config.bundleTemplate, TemplateHolder());
  } else if (!config.stadiumTemplate.empty()) {
    if (auto source = engine::Template::Load(config.stadiumTemplate)) go = engine::Instantiate(source, TemplateHolder());
  }
  Career3DStadiumInstance* model = go != nullptr ? go->GetComponent<Career3DStadiumInstance>() : nullptr;
  if (model == nullptr) {
    engine::Debug::LogError("Career3DStadiumHandler: stadium model \"" + config.stadiumName + "\" has no stadium template");
    return false;
  }
  config.model = model;
  return true;
}

// ---- pools ----

QueuePool<Career3DStadiumInstance>* Career3DStadiumHandler::FindPool(const std::string& name) {
  for (auto& [poolName, pool] : stadiumPoolCollection)
    if (poolName == name) return pool.get();
  return nullptr;
}

void Career3DStadiumHandler::MakeMissingPools() {
  for (StadiumConfig& config : stadiums) {
    if (FindPool(config.stadiumName) != nullptr) continue;
    if (!PrepareModel(config)) continue;
    stadiumPoolCollection.emplace_back(
        config.stadiumName, std::make_unique<QueuePool<Career3DStadiumInstance>>(
                                config.model.get(), transform(), std::max(0, config.stadiumSpawnNumber)));
  }
}

void Career3DStadiumHandler::MakeCloudPools(int32_t count) {
  if (!useClouds) return;
  if (!CareerCloudsLeftPool) {
    if (!cloudsLeftModel_)
      cloudsLeftModel_ = MakeFromTemplate<TransformContentRandomizer>(CareerCloudsLeftTemplate, TemplateHolder(), false);
    if (cloudsLeftModel_)
      CareerCloudsLeftPool = std::make_unique<QueuePool<TransformContentRandomizer>>(cloudsLeftModel_.get(), transform(), count);
  }
  if (!CareerCloudsRightPool) {
    if (!cloudsRightModel_)
      cloudsRightModel_ = MakeFromTemplate<TransformContentRandomizer>(CareerCloudsRightTemplate, TemplateHolder(), false);
    if (cloudsRightModel_)
      CareerCloudsRightPool =
          std::make_unique<QueuePool<TransformContentRandomizer>>(cloudsRightModel_.get(), transform(), count);
  }
}

QueuePool<Career3DStadiumInstance>* Career3DStadiumHandler::GetStadiumPool(const Career3DStadium& stadium) {
  if (QueuePool<Career3DStadiumInstance>* own = FindPool(stadium.customStadium)) return own;
  return FindPool("");
}

Career3DStadiumInstance* Career3DStadiumHandler::GetCareer3DStadium(const Career3DStadium& stadium) {
  QueuePool<Career3DStadiumInstance>* pool = GetStadiumPool(stadium);
  if (pool == nullptr) {
    engine::Debug::LogError("Career3DStadiumHandler: no stadium model for chapter " + std::to_string(stadium.id) +
                            " and no default model");
    return nullptr;
  }
  return pool->GetItemFromPool();
}

void Career3DStadiumHandler::Prewarm() {
  StadiumPersonalization* personalization = StadiumPersonalization::Get();
  for (StadiumConfig& config : stadiums) {
    if (FindPool(config.stadiumName) != nullptr || !PrepareModel(config)) continue;
    stadiumPoolCollection.emplace_back(
        config.stadiumName, std::make_unique<QueuePool<Career3DStadiumInstance>>(
                                config.model.get(), transform(), std::max(0, config.stadiumSpawnNumber)));
    QueuePool<Career3DStadiumInstance>* pool = stadiumPoolCollection.back().second.get();
    Career3DStadiumInstance* instance = pool->GetItemFromPool();
    if (instance == nullptr) continue;
    if (personalization != nullptr)
      if (auto any = personalization->GetAnyConfiguration()) instance->Setup(any.get(), false);
    instance->gameObject()->SetActive(true);
    if (AssetGPULoader* loader = AssetGPULoader::Get()) loader->PreLoadObject(instance->gameObject(), {0, 250, 35});
    instance->gameObject()->SetActive(false);
    pool->ReleaseItem(instance);
  }
  MakeCloudPools(2);
}

void Career3DStadiumHandler::FillInFrameDelayer(FrameDelayer* frameDelayer) {
  Destroy();
  if (frameDelayer == nullptr) return;
  auto stadiumsRequest = std::make_shared<FrameDelayedCallbackInvocationRequest>();
  engine::Ref<Career3DStadiumHandler> self(this);
  stadiumsRequest->callback = [self](int32_t step) {
    Career3DStadiumHandler* handler = self.get();
    return handler == nullptr || handler->GenerateStadiums(step);
  };
  frameDelayer->AddRequest(stadiumsRequest);
  if (!useClouds) return;
  MakeCloudPools(0);
  for (bool left : {true, false}) {
    auto clouds = std::make_shared<FrameDelayedCallbackInvocationRequest>();
    clouds->callback = [self, left](int32_t step) {
      Career3DStadiumHandler* handler = self.get();
      if (handler == nullptr) return true;
      return left ? handler->GenerateLeftCouds(step, handler->CareerCloudsLeftPool.get())
                  : handler->GenerateRightCouds(step, handler->CareerCloudsRightPool.get());
    };
    frameDelayer->AddRequest(clouds);
  }
}

QueuePool<Career3DStadiumInstance>* Career3DStadiumHandler::GetStadiumPoolByNumber(int32_t step) {
  // The step's model, then that model's pool by name: pools in insertion
  // order stop matching the models once a bundle's pool was removed.
  int32_t sum = 0;
  const StadiumConfig* model = stadiums.empty() ? nullptr : &stadiums.front();
  for (const StadiumConfig& config : stadiums) {
    sum += config.stadiumSpawnNumber;
    if (sum >= step) {
      model = &config;
      break;
    }
  }
  if (model != nullptr)
    if (QueuePool<Career3DStadiumInstance>* pool = FindPool(model->stadiumName)) return pool;
  return stadiumPoolCollection.empty() ? nullptr : stadiumPoolCollection.front().second.get();
}

bool Career3DStadiumHandler::GenerateStadiums(int32_t step) {
  MakeMissingPools();
  int32_t total = 0;
  for (const StadiumConfig& config : stadiums) total += config.stadiumSpawnNumber;
  if (!generatedStadiums) generatedStadiums.emplace();
  if (Career3DStadiumInstance* previous = actualStadium.get()) {
    previous->gameObject()->SetActive(false);
    std::string poolName;
    for (auto& [name, pool] : stadiumPoolCollection) {
      for (const auto& item : pool->items())
        if (item.get() == previous) poolName = name;
    }
    generatedStadiums->emplace_back(previous, poolName);
    actualStadium.Reset();
  }
  if (total < step) {
    for (auto& [instance, poolName] : *generatedStadiums) {
      if (QueuePool<Career3DStadiumInstance>* pool = FindPool(poolName)) pool->ReleaseItem(instance.get());
    }
    generatedStadiums.reset();
    return true;
  }
  QueuePool<Career3DStadiumInstance>* pool = GetStadiumPoolByNumber(step);
  if (pool == nullptr) {
    generatedStadiums.reset();
    return true;
  }
  Career3DStadiumInstance* instance = pool->GetItemFromPool();
  actualStadium = instance;
  if (instance != nullptr) {
    if (StadiumPersonalization* personalization = StadiumPersonalization::Get())
      if (auto any = personalization->GetAnyConfiguration()) instance->Setup(any.get(), false);
    instance->gameObject()->SetActive(true);
  }
  return false;
}

bool Career3DStadiumHandler::GenerateClouds(int32_t step, QueuePool<TransformContentRandomizer>* pool,
                                            engine::Ref<TransformContentRandomizer>& actual,
                                            std::optional<std::vector<engine::Ref<TransformContentRandomizer>>>& generated) {
  if (pool == nullptr) return true;
  if (!generated) generated.emplace();
  if (TransformContentRandomizer* previous = actual.get()) {
    previous->gameObject()->SetActive(false);
    generated->emplace_back(previous);
    actual.Reset();
    if (step > 1) {
      for (const auto& clouds : *generated) pool->ReleaseItem(clouds.get());
      generated.reset();
      return true;
    }
  }
  TransformContentRandomizer* clouds = pool->GetItemFromPool();
  actual = clouds;
  if (clouds != nullptr) clouds->gameObject()->SetActive(true);
  return false;
}

bool Career3DStadiumHandler::GenerateLeftCouds(int32_t step, QueuePool<TransformContentRandomizer>* pool) {
  return GenerateClouds(step, pool, actualLeftCouds, generatedLeftClouds);
}

bool Career3DStadiumHandler::GenerateRightCouds(int32_t step, QueuePool<TransformContentRandomizer>* pool) {
  return GenerateClouds(step, pool, actualRightCouds, generatedRightClouds);
}

void Career3DStadiumHandler::Destroy() {
  for (const StadiumConfig& config : stadiums)
    if (QueuePool<Career3DStadiumInstance>* pool = FindPool(config.stadiumName)) pool->Clear();
  if (CareerCloudsRightPool) CareerCloudsRightPool->Clear();
  if (CareerCloudsLeftPool) CareerCloudsLeftPool->Clear();
}

// ---- building the map ----

void Career3DStadiumHandler::UnsubscribeScroller() {
  if (QuantizedDragMovementHandler* qdmh = movementHandler.get()) {
    qdmh->OnActiveKeyPositionChanged.Unsubscribe(activeToken_);
    qdmh->OnKeyPositionChangedType.Unsubscribe(typeToken_);
    qdmh->OnMovementBegin.Unsubscribe(beginToken_);
  }
  activeToken_ = typeToken_ = beginToken_ = 0;
}

void Career3DStadiumHandler::Configure(QuantizedDragMovementHandler* qdmh, Career3DStageHandler* c3dsh,
                                       const std::map<int32_t, std::shared_ptr<CareerStageData>>& stagesData,
                                       const std::vector<std::shared_ptr<CareerChapterUiData>>& chaptersData,
                                       bool dontUpdateGfx, std::optional<int32_t> centerVisualOnStage) {
  firstStadiumUpdate = true;
  hasActiveStadiumIds_ = false;
  activeStadiumIds.clear();
  // Subscribed once however often the map is shown.
  if (QuantizedDragMovementHandler* old = animationSubscribedTo_.get()) old->OnAnimationEnded.Unsubscribe(animationToken_);
  UnsubscribeScroller();
  movementHandler = qdmh;
  stageHandler = c3dsh;
  engine::Ref<Career3DStadiumHandler> self(this);
  if (qdmh != nullptr) {
    animationToken_ = qdmh->OnAnimationEnded.Subscribe(
        [self](QuantizedDragMovementHandler*, const QuantizedDragMovementHandler::OnAnimationEndedEventArgs& e) {
          if (Career3DStadiumHandler* h = self.get()) h->MovementHandler_OnAnimationEnded(e);
        });
    animationSubscribedTo_ = qdmh;
  }
  std::vector<QuantizedDragMovementHandler::KeyPositionDefinition> definitions;
  allStadiums.clear();
  allStadiumOrder.clear();
  visibleStadiums.clear();
  MakeMissingPools();
  MakeCloudPools(2);

  int32_t counter = 0;
  for (size_t k = 0; k < chaptersData.size(); ++k) {
    const CareerChapterUiData* look = chaptersData[k].get();
    if (look == nullptr) continue;
    Career3DStadium record;
    record.id = look->ID;
    record.customStadium = look->customStadium;
    record.customStadiumBundle = look->careerBundleName;
    record.stadiumConfigurationId = look->configurationId;
    record.isLeft = look->stadiumOrientation == CareerChapterUiData::OrientationConfiguration::Left;
    record.position = look->stadiumPosition;
    record.rotationEulerAngles = look->stadiumEulerAngles;
    struct View {
      const engine::Vector3& position;
      float drag;
      KT type;
      bool absolute;
      int32_t& id;
      bool allowed;
    };
    const bool last = k + 1 == chaptersData.size();
    View views[] = {
        {look->lowerViewPosition, look->lowerViewDragPosition, KT::Secondary, false, record.lowerViewId, true},
        {look->mainViewPosition, look->mainViewDragPosition, KT::Primary, true, record.mainViewId, true},
        {look->nextStadiumViewPosition, look->nextStadiumDragPosition, KT::Secondary, false, record.nextStadiumViewId, true},
        {look->comingSoonViewPosition, look->comingSoonDragPosition, KT::Secondary, false, record.comingSoonViewId, last},
    };
    for (View& view : views) {
      if (IsZero(view.position) || !view.allowed) continue;
      QuantizedDragMovementHandler::KeyPositionDefinition def;
      def.id = counter;
      def.groupId = look->ID;
      def.enabled = true;
      def.dragPosition = view.drag;
      def.worldPosition = view.position;
      def.type = view.type;
      def.countsForAbsolute = view.absolute;
      def.previousHandle.type = QuantizedDragMovementHandler::HandleComputeType::None;
      def.nextHandle.type = QuantizedDragMovementHandler::HandleComputeType::None;
      definitions.push_back(def);
      view.id = counter++;
    }
    if (allStadiums.emplace(record.id, record).second) allStadiumOrder.push_back(record.id);
  }
  for (auto& [id, record] : allStadiums) {
    auto next = allStadiums.find(id + 1);
    if (next != allStadiums.end()) {
      record.next = id + 1;
      next->second.prev = id;
    }
  }
  if (qdmh != nullptr) {
    activeToken_ = qdmh->OnActiveKeyPositionChanged.Subscribe(
        [self](QuantizedDragMovementHandler*, const QuantizedDragMovementHandler::OnActiveKeyPositionChangedEventArgs& e) {
          if (Career3DStadiumHandler* h = self.get()) h->Qdmh_OnActiveKeyPositionChanged(e);
        });
    typeToken_ = qdmh->OnKeyPositionChangedType.Subscribe(
        [self](QuantizedDragMovementHandler*, const QuantizedDragMovementHandler::OnKeyPositionChangedEventArgs& e) {
          if (Career3DStadiumHandler* h = self.get()) h->Qdmh_OnKeyPositionChangedType(e);
        });
    beginToken_ = qdmh->OnMovementBegin.Subscribe([self](QuantizedDragMovementHandler*) {
      if (Career3DStadiumHandler* h = self.get()) h->MovementHandler_OnDragBegin();
    });
    qdmh->ConfigureViaPositionDefinitions(definitions);
  }
  if (c3dsh != nullptr) {
    c3dsh->Configure(this, stagesData);
    c3dsh->Initialize(qdmh);
  }
  UpdateStadiumStatus(dontUpdateGfx);
  if (qdmh != nullptr && !definitions.empty()) {
    std::optional<int32_t> initial;
    if (const Career3DStadium* centre = centerVisualOnStage ? FindStadium(*centerVisualOnStage) : nullptr)
      if (centre->mainViewId >= 0) initial = centre->mainViewId;
    qdmh->Initialize(false, initial);
  }
}

// ---- reachability ----

int32_t Career3DStadiumHandler::GetStadiumChaptersAvailability(
    int32_t medals, std::vector<std::shared_ptr<CareerChapterData>>& available,
    std::vector<std::shared_ptr<CareerChapterData>>& unavailable,
    std::vector<std::shared_ptr<CareerChapterData>>& excluded) const {
  available.clear();
  unavailable.clear();
  excluded.clear();
  CareerManager* career = CareerManager::Instance();
  if (career == nullptr) return 0;
  std::vector<int32_t> ids = career->GetChapterIdsList();
  for (size_t i = ids.size(); i-- > 0;) {
    std::shared_ptr<CareerChapterData> chapter = career->FindChapter(ids[i]);
    if (!chapter || chapter->stages.empty()) {
      if (chapter) excluded.push_back(chapter);
      ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (int32_t id : ids) {
    std::shared_ptr<CareerChapterData> chapter = career->FindChapter(id);
    if (!unavailable.empty() || medals < chapter->GetThisSessionsRequiredStars()) {
      unavailable.push_back(chapter);
    } else {
      available.push_back(chapter);
    }
  }
  return unavailable.empty() ? 0 : unavailable.front()->GetThisSessionsRequiredStars();
}

void Career3DStadiumHandler::UpdateStadiumStatus(bool dontUpdateGfx) {
  std::vector<std::shared_ptr<CareerChapterData>> excluded;
  GetStadiumChaptersAvailability(medalsOwned, availableStages, unavailableStages, excluded);
  QuantizedDragMovementHandler* qdmh = movementHandler.get();
  auto set = [qdmh](int32_t id, std::optional<bool> on, std::optional<KT> type) {
    if (qdmh == nullptr || id < 0) return;
    if (on) qdmh->SetKeyPositionEnable(id, *on);
    if (type) qdmh->SetKeyPositionType(id, *type);
  };
  for (const auto& chapter : excluded) {
    const Career3DStadium* r = FindStadium(chapter->ID);
    if (r == nullptr) continue;
    for (int32_t id : {r->lowerViewId, r->mainViewId, r->nextStadiumViewId, r->comingSoonViewId}) set(id, false, std::nullopt);
  }
  const bool anyLocked = !unavailableStages.empty();
  for (size_t i = 0; i < availableStages.size(); ++i) {
    const Career3DStadium* r = FindStadium(availableStages[i]->ID);
    if (r == nullptr) continue;
    const bool first = i == 0;
    const bool lastReachable = i + 1 == availableStages.size();
    if (first) set(r->lowerViewId, true, KT::Secondary);
    else set(r->lowerViewId, false, std::nullopt);
    set(r->mainViewId, true, KT::Primary);
    if (lastReachable) set(r->nextStadiumViewId, true, KT::Primary);
    else set(r->nextStadiumViewId, false, KT::Animation);
    if (lastReachable && !anyLocked) set(r->comingSoonViewId, true, KT::Secondary);
    else set(r->comingSoonViewId, false, KT::Animation);
  }
  for (size_t i = 0; i < unavailableStages.size(); ++i) {
    const Career3DStadium* r = FindStadium(unavailableStages[i]->ID);
    if (r == nullptr) continue;
    if (i == 0) {
      set(r->lowerViewId, false, std::nullopt);
      set(r->mainViewId, true, KT::Secondary);
    } else {
      set(r->mainViewId, false, std::nullopt);
    }
    set(r->nextStadiumViewId, false, std::nullopt);
    set(r->comingSoonViewId, false, std::nullopt);
  }
  if (!dontUpdateGfx) SetStageLimitGfx();
  if (qdmh != nullptr) qdmh->RecomputeMinAndMaxDrags(true);
}

void Career3DStadiumHandler::PlaceAtBlocker(engine::Transform* sign, const Career3DStadium& record) const {
  Career3DStadiumInstance* stadium = record.instantiatedStadium.get();
  if (sign == nullptr || stadium == nullptr) return;
  engine::Transform* anchor =
      record.isLeft ? stadium->blockerLeftPlaceholder.get() : stadium->blockerRightPlaceholder.get();
  if (anchor == nullptr) anchor = stadium->transform();
  sign->SetPositionAndRotation(anchor->position(), anchor->rotation());
}

void Career3DStadiumHandler::SetStageLimitGfx() {
  if (availableStages.empty()) return;
  currentMaxChapter = availableStages.back();
  const Career3DStadium* record = FindStadium(currentMaxChapter->ID);
  const bool live = record != nullptr && record->instantiatedStadium;
  if (unavailableStages.empty()) {
    if (!careerComingSoon_) careerComingSoon_ = MakeFromTemplate<Career3DComingSoon>(CareerComingSoonTemplate, gameObject(), true);
    if (Career3DComingSoon* sign = careerComingSoon_.get()) {
      sign->gameObject()->SetActive(false);
      if (live) {
        sign->gameObject()->SetActive(true);
        sign->SetText(LocalizationManager::Localized("career_coming_soon"));
        PlaceAtBlocker(sign->transform(), *record);
      }
    }
    if (Career3DStageBlocker* blocker = careerStageBlocker_.get()) blocker->gameObject()->SetActive(false);
    return;
  }
  if (!careerStageBlocker_) {
    careerStageBlocker_ = MakeFromTemplate<Career3DStageBlocker>(CareerStageBlockerTemplate, gameObject(), true);
    SubscribeBlocker();
  }
  if (Career3DStageBlocker* blocker = careerStageBlocker_.get()) {
    blocker->gameObject()->SetActive(false);
    if (live) {
      blocker->gameObject()->SetActive(true);
      blocker->SetMainText(LocalizationManager::Localized("menu_requires"));
      blocker->Setup(unavailableStages.front()->GetThisSessionsRequiredStars());
      PlaceAtBlocker(blocker->transform(), *record);
    }
  }
  if (Career3DComingSoon* sign = careerComingSoon_.get()) sign->gameObject()->SetActive(false);
}

// ---- centre and neighbours ----

void Career3DStadiumHandler::RaiseCenter(int32_t chapterId) {
  const Career3DStadium* record = FindStadium(chapterId);
  if (record == nullptr) return;
  Career3DStadiumInstance* live = record->instantiatedStadium.get();
  OnCenterStadiumChanged.Invoke(this, OnStadiumEventArgs{record->id, record->stadiumConfigurationId, record->isLeft,
                                                        live != nullptr ? live->transform() : nullptr});
}

void Career3DStadiumHandler::Qdmh_OnActiveKeyPositionChanged(
    const QuantizedDragMovementHandler::OnActiveKeyPositionChangedEventArgs& e) {
  if (e.keyPositionType != KT::Primary) return;
  const Career3DStadium* record = FindStadium(e.activeKeyPositionGroupId);
  if (record == nullptr) return;
  activeStadiumIds.clear();
  if (record->prev) activeStadiumIds.push_back(*record->prev);
  activeStadiumIds.push_back(record->id);
  if (record->next) activeStadiumIds.push_back(*record->next);
  hasActiveStadiumIds_ = true;
  const std::vector<int32_t> ids = activeStadiumIds;
  UpdateStadiumsIngame(record->id, ids);
  RaiseCenter(e.activeKeyPositionGroupId);
}

void Career3DStadiumHandler::Qdmh_OnKeyPositionChangedType(
    const QuantizedDragMovementHandler::OnKeyPositionChangedEventArgs& e) {
  if (e.keyPositionType != KT::Primary) return;
  RaiseCenter(e.keyPositionGroupId);
}

void Career3DStadiumHandler::MovementHandler_OnDragBegin() {
  if (!firstStadiumUpdate) return;
  firstStadiumUpdate = false;
  if (!hasActiveStadiumIds_) return;
  const std::vector<int32_t> ids = activeStadiumIds;
  UpdateStadiumsIngame(0, ids);
}

void Career3DStadiumHandler::ReleaseVisible(Career3DStadium& record) {
  if (Career3DStadiumInstance* stadium = record.instantiatedStadium.get()) {
    stadium->gameObject()->SetActive(false);
    if (QueuePool<Career3DStadiumInstance>* pool = GetStadiumPool(record)) pool->ReleaseItem(stadium);
  }
  record.instantiatedStadium.Reset();
  if (TransformContentRandomizer* clouds = record.instantiatedClouds.get()) {
    clouds->gameObject()->SetActive(false);
    if (QueuePool<TransformContentRandomizer>* pool = cloudsPool(record.isLeft)) pool->ReleaseItem(clouds);
  }
  record.instantiatedClouds.Reset();
}

void Career3DStadiumHandler::UpdateStadiumsIngame(int32_t mainStadiumId, const std::vector<int32_t>& ids) {
  for (size_t i = visibleStadiums.size(); i-- > 0;) {
    const int32_t id = visibleStadiums[i];
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
    auto it = allStadiums.find(id);
    visibleStadiums.erase(visibleStadiums.begin() + static_cast<std::ptrdiff_t>(i));
    if (it == allStadiums.end()) continue;
    ReleaseVisible(it->second);
    OnHideStadium.Invoke(this, OnStadiumEventArgs{it->second.id, it->second.stadiumConfigurationId, it->second.isLeft, nullptr});
  }
  StadiumPersonalization* personalization = StadiumPersonalization::Get();
  for (int32_t id : ids) {
    if (firstStadiumUpdate && id != mainStadiumId) continue;
    if (std::find(visibleStadiums.begin(), visibleStadiums.end(), id) != visibleStadiums.end()) continue;
    auto it = allStadiums.find(id);
    if (it == allStadiums.end()) continue;
    Career3DStadium& record = it->second;
    Career3DStadiumInstance* stadium = GetCareer3DStadium(record);
    if (stadium == nullptr) continue;
    visibleStadiums.push_back(id);
    stadium->transform()->SetLocalPosition(record.position);
    stadium->transform()->SetEulerAngles(record.rotationEulerAngles);
    record.instantiatedStadium = stadium;
    if (QueuePool<TransformContentRandomizer>* pool = cloudsPool(record.isLeft)) {
      if (TransformContentRandomizer* clouds = pool->GetItemFromPool()) {
        clouds->transform()->SetLocalPosition(record.position);
        clouds->transform()->SetEulerAngles(record.rotationEulerAngles);
        record.instantiatedClouds = clouds;
      }
    }
    std::shared_ptr<StadiumConfiguration> configuration =
        personalization != nullptr ? personalization->GetStadiumConfiguration(record.stadiumConfigurationId) : nullptr;
    stadium->Setup(configuration.get(), record.isLeft);
    stadium->gameObject()->SetActive(true);
    if (TransformContentRandomizer* clouds = record.instantiatedClouds.get()) clouds->gameObject()->SetActive(true);
    OnShowStadium.Invoke(this, OnStadiumEventArgs{record.id, record.stadiumConfigurationId, record.isLeft, stadium->transform()});
  }
  SetStageLimitGfx();
}

// ---- release and refresh ----

void Career3DStadiumHandler::Free() {
  if (QuantizedDragMovementHandler* qdmh = movementHandler.get()) {
    UnsubscribeScroller();
    qdmh->Free();
  }
  if (Career3DStageHandler* stages = stageHandler.get()) stages->Free();
  for (size_t i = visibleStadiums.size(); i-- > 0;) {
    auto it = allStadiums.find(visibleStadiums[i]);
    if (it != allStadiums.end()) ReleaseVisible(it->second);
  }
  visibleStadiums.clear();
  allStadiums.clear();
  allStadiumOrder.clear();
  if (Career3DStageBlocker* blocker = careerStageBlocker_.get()) blocker->gameObject()->SetActive(false);
  if (Career3DComingSoon* sign = careerComingSoon_.get()) sign->gameObject()->SetActive(false);
}

void Career3DStadiumHandler::UpdateStadiums(const std::map<int32_t, std::shared_ptr<CareerStageData>>& stagesData,
                                            std::optional<int32_t> centerVisualOnStage) {
  DownloadStadiumBundle(true);
  if (Career3DStageHandler* stages = stageHandler.get()) stages->UpdateStages(stagesData);
  UpdateStadiumStatus(false);
  if (const Career3DStadium* centre = centerVisualOnStage ? FindStadium(*centerVisualOnStage) : nullptr)
    if (QuantizedDragMovementHandler* qdmh = movementHandler.get()) qdmh->SetKeyPosition(centre->mainViewId, false);
}

// ---- queries ----

const Career3DStadiumHandler::Career3DStadium* Career3DStadiumHandler::FindStadium(int32_t id) const {
  auto it = allStadiums.find(id);
  return it == allStadiums.end() ? nullptr : &it->second;
}

std::vector<int32_t> Career3DStadiumHandler::GetVisibleStadiumIds() const {
  return {visibleStadiums.rbegin(), visibleStadiums.rend()};
}

std::vector<int32_t> Career3DStadiumHandler::GetVisibleStadiumConfigurationIds() const {
  std::vector<int32_t> out;
  for (auto it = visibleStadiums.rbegin(); it != visibleStadiums.rend(); ++it)
    if (const Career3DStadium* r = FindStadium(*it)) out.push_back(r->stadiumConfigurationId);
  return out;
}

std::vector<int32_t> Career3DStadiumHandler::GetAllStadiumsIds() const { return allStadiumOrder; }

int32_t Career3DStadiumHandler::GetStadiumDragIdx(int32_t stadiumId) const {
  const Career3DStadium* r = FindStadium(stadiumId);
  return r != nullptr ? r->mainViewId : -1;
}

// ---- custom stadium bundles ----

void Career3DStadiumHandler::CheckBundlesToDownload() {
  listOfCustomStadiumBundles.clear();
  CareerManager* career = CareerManager::Instance();
  if (career == nullptr) return;
  const int32_t stars = career->GetPlayerStars();
  const std::vector<int32_t> ids = career->GetChapterIdsList();
  const std::vector<std::shared_ptr<CareerChapterUiData>> looks = career->GetAllChaptersUIData();
  ReroraABTests* tests = ReroraABTests::Instance();
  const bool inGroup = tests != nullptr && tests->IsInGroupsForAbTest("career_revamp", {"C", "B"});
  int32_t ahead = 0;
  for (size_t j = 0; j < ids.size() && j < looks.size(); ++j) {
    std::shared_ptr<CareerChapterData> chapter = career->FindChapter(ids[j]);
    const int32_t required = chapter ? chapter->requiredStars : 0;
    bool wanted = false;
    if (required < stars) {
      wanted = true;
    } else if (ahead < 4 || inGroup) {
      wanted = true;
      ++ahead;
    }
    if (wanted && looks[j] && !looks[j]->careerBundleName.empty()) listOfCustomStadiumBundles.push_back(looks[j]->careerBundleName);
  }
}

void Career3DStadiumHandler::DownloadStadiumBundle(bool checkBundle) {
  if (checkBundle) CheckBundlesToDownload();
  EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get();
  if (visuals == nullptr) return;
  std::vector<std::string> missing;
  for (const std::string& name : listOfCustomStadiumBundles) {
    std::shared_ptr<CareerCustomStageHandler> loaded = visuals->GetCareerCustomStadiumHandler(name);
    if (!loaded) {
      if (std::find(missing.begin(), missing.end(), name) == missing.end()) missing.push_back(name);
      continue;
    }
    const bool known = std::any_of(stadiums.begin(), stadiums.end(),
                                   [&loaded](const StadiumConfig& c) { return c.stadiumName == loaded->stadiumName; });
    if (known) continue;
    if (!loaded->careerStadiumTemplateObject) {
      engine::Debug::LogWarning("Career3DStadiumHandler: custom stadium bundle " + name + " has no stadium template");
      continue;
    }
    StadiumConfig config;
    config.stadiumName = loaded->stadiumName;
    config.bundleTemplate = loaded->careerStadiumTemplateObject;
    // A downloaded count must not make the pool unbounded.
    config.stadiumSpawnNumber = std::clamp(loaded->stadiumToSpawn, 0, std::max(0, maxCustomStadiumSpawn));
    config.bundleName = name;
    stadiums.push_back(config);
  }
  if (!missing.empty()) {
    visuals->Subscribe(this, missing);
    subscribedToBundles_ = true;
    visuals->DownloadBundles(missing);
  }
}

void Career3DStadiumHandler::UnloadCustomStadium() {
  EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get();
  if (visuals == nullptr) return;
  visuals->Subscribe(this, listOfCustomStadiumBundles);
  subscribedToBundles_ = true;
  visuals->UnloadBundles(listOfCustomStadiumBundles);
}

void Career3DStadiumHandler::OnNewCustomStadiumBundleDataLoaded(const std::string& bundleName,
                                                               const std::shared_ptr<CareerCustomStageHandler>&) {
  if (EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get()) visuals->Unsubscribe(this, {bundleName});
  DownloadStadiumBundle(false);
}

void Career3DStadiumHandler::OnNewCustomStadiumBundleDataUnLoaded(const std::string& bundleName) {
  if (EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get()) visuals->Unsubscribe(this, {bundleName});
  for (size_t i = stadiums.size(); i-- > 0;) {
    if (stadiums[i].bundleName != bundleName) continue;
    for (auto it = stadiumPoolCollection.begin(); it != stadiumPoolCollection.end(); ++it) {
      if (it->first != stadiums[i].stadiumName) continue;
      it->second->ReleaseAllItems();
      it->second->Clear();
      stadiumPoolCollection.erase(it);
      break;
    }
    if (Career3DStadiumInstance* model = stadiums[i].model.get()) engine::Object::Destroy(model->gameObject());
    stadiums.erase(stadiums.begin() + static_cast<std::ptrdiff_t>(i));
  }
}
