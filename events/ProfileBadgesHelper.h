#pragma once
// One way to the art of a profile badge of either kind: a season-pass badge
// (from the badges' manager) or a cup won in a special event (from the events
// manager). Views ask with themselves as listener and a quantity; this helper
// is the only holder the sources see, and lets go when its last view does.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Manager.h"
#include "engine/math/Color.h"
#include "events/BadgesManager.h"
#include "events/art/RAMData.h"
#include "events/cups/Cup3D.h"

class SpecialEventDescription;
class SpecialEventDataSO;
class SpecialEventCupSO;

class ProfileBadgesHelper : public Manager<ProfileBadgesHelper>,
                            public ISpecialEventStateListener,
                            public BadgesManager::IBadgeBundleListener {
 public:
  enum class ProfileBadgeType : int32_t { Unknown = 0, SpecialEvent = 1, Season = 2 };

  struct ProfileBadgeRamData {
    std::string nameId, nameAlternativeId, customTitleId;
    std::shared_ptr<engine::Sprite> badgeSprite;
    std::shared_ptr<engine::Texture> badgeNormals;
    std::vector<Cup3D::ExternalCupEffects> presentationParticleEffects;
    engine::Color bgColor{1, 1, 1, 1};
    int32_t value = 0;
  };
  struct CupRamData {
    std::string cupTemplate;  // a template carrying a Cup3D
  };

  class IProfileBadgeHelperListener {
   public:
    virtual ~IProfileBadgeHelperListener() = default;
    virtual void OnProfileBadgeRamDataReady(const ProfileBadgeRamData& badgeRamData) = 0;
    virtual void OnCupRamDataReady(const CupRamData& cupRamData) = 0;
  };

  static ProfileBadgeType GetProfileBadgeType(int32_t id);
  static bool IsProfileBadgeRamDataLoaded(int32_t id);

  std::optional<ProfileBadgeRamData> GetOrRequestProfileBadgeRamData(int32_t id, IProfileBadgeHelperListener* listener,
                                                                     int32_t quantity);
  void FreeProfileBadgeRamData(int32_t id, const IProfileBadgeHelperListener* listener);
  std::optional<CupRamData> GetOrRequestCupRamData(int32_t id, IProfileBadgeHelperListener* listener, int32_t quantity);
  void FreeCupRamData(int32_t id, const IProfileBadgeHelperListener* listener);

  void SetCupRamDataListener(const std::string& cupType, IProfileBadgeHelperListener* listener, int32_t id,
                             int32_t quantity);
  // True when nobody is left for the cup type.
  bool UnsetCupRamDataListener(const std::string& cupType, const IProfileBadgeHelperListener* listener, int32_t id);

  // Indexes from data are clamped; an empty list is a data error (logged).
  static ProfileBadgeRamData BuildProfileBadgeRamData(const SpecialEventDescription& descr, const SpecialEventDataSO& data,
                                                      int32_t quantity);
  static ProfileBadgeRamData BuildProfileBadgeRamData(const BadgesManager::SeasonBadgeDescription& descr,
                                                      const BadgeBundleData& bundleData);
  static std::optional<CupRamData> BuildCupRamData(const SpecialEventCupSO& data, int32_t quantity);
  static std::optional<CupRamData> BuildCupRamData(const SpecialEventCupSO& data);

  void OnEventRamDataLoaded(int32_t eventId, std::shared_ptr<SpecialEventDataSO> dataAsset) override;
  void OnCupRamDataLoaded(std::shared_ptr<SpecialEventCupSO> dataAsset) override;
  void OnBadgeLoaded(std::shared_ptr<BadgeBundleData> bundleData) override;


 private:
  using Pairs = std::vector<std::pair<int32_t, int32_t>>;  // (badge id, quantity)
  std::optional<std::string> CupTypeOf(int32_t id) const;

  std::map<int32_t, std::vector<std::pair<IProfileBadgeHelperListener*, int32_t>>> profileBadgeRamDataListeners;
  std::map<std::string, std::vector<std::pair<IProfileBadgeHelperListener*, Pairs>>> cupRamDataListeners;
};
