#pragma once
// Special stadiums: the server's override trigger (with its time window) and
// the career's put an event stage in place of the ordinary ones. This
// handler decides which stage a match really plays, keeps the player's
// choice to play there (a flag in the user's preferences), gets the stadium's
// badge art and the career custom stadiums loaded and hands them to their
// listeners, and dresses both sides in the items an event stadium requires.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "config/records/EventCustomVisualInfo.h"
#include "core/Manager.h"
#include "downloads/RYAssetBundles/IBundleRequestor.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace engine {
class Sprite;
}
namespace protocol {
class stadium_override_trigger;
}

struct CareerCustomStageHandler;
struct StadiumBadgesHandler;

class EventCustomVisualHandler : public Manager<EventCustomVisualHandler>,
                                 public Quillon::RYAssetBundles::IBundleRequestor,
                                 public Quillon::RYAssetBundles::IUnloadBundleListener {
 public:
  static constexpr const char* USER_DATA_KEY = "ecvh_stadiumOverrideTriggerFlag";
  static constexpr float kOpponentWaitSeconds = 4.0f;

  using EventCustomVisualInfo = ::EventCustomVisualInfo;
  using InfoMap = EventCustomVisualInfoMap;

  class IStadiumBadgesBundleDataListener {
   public:
    virtual ~IStadiumBadgesBundleDataListener() = default;
    virtual void OnNewBadgesBundleDataLoaded(const std::string& bundleName,
                                             const std::shared_ptr<StadiumBadgesHandler>& data) = 0;
  };
  class ICareerCustomStadiumBundleDataListener {
   public:
    virtual ~ICareerCustomStadiumBundleDataListener() = default;
    virtual void OnNewCustomStadiumBundleDataLoaded(const std::string& bundleName,
                                                    const std::shared_ptr<CareerCustomStageHandler>& data) = 0;
    virtual void OnNewCustomStadiumBundleDataUnLoaded(const std::string& bundleName) = 0;
  };

  // Character filters of the customisation area.
  enum class Character : int32_t { Striker = 5, Goalkeeper = 10 };

  // The custom-visual table and the triggers' default flags, as the configuration parsed them.
  struct ParsedVisuals {
    std::optional<InfoMap> infos;
    std::optional<std::map<std::string, bool>> triggerDefaults;
  };

  // What the handler asks of areas it does not reach directly.
  struct Hooks {
    FK_HOOKS_OF("EventCustomVisualHandler::Hooks", Quillon::Core::Area::kEquipment);
    // Unix seconds now (the server's clock).
    FK_HOOK(unixNow, int64_t());
    FK_HOOK(playerLevel, int32_t());
    // The timed-bags tutorial is done (true when tutorials are off).
    FK_HOOK(timedBagsTutorialDone, bool());
    // The player's side: best-fit selected slot (-1 none), official kit on a
    // slot, equip, and unequip by best fit from one character.
    FK_HOOK(playerBestFitSlot, int32_t(Character));
    FK_HOOK(playerSlotHasOfficialKit, bool(int32_t slot));
    FK_HOOK(playerEquip, void(int32_t slot, int32_t itemId));
    FK_HOOK(playerBestFitUnequip, void(int32_t itemId, Character));
    // The opponent's side.
    FK_HOOK(opponentAllEquippedItemsLoaded, bool());
    FK_HOOK(opponentBestFitSlot, int32_t(Character));
    FK_HOOK(opponentWearsOfficialKit, bool(Character));
    FK_HOOK(opponentWears, bool(Character, int32_t itemId));
    FK_HOOK(opponentEquip, void(int32_t slot, int32_t itemId));
    // A special event is being played (the game controller's mode); the
    // career mode is the stage loader's hook.
    FK_HOOK(isInSpecialEventMode, bool());
    // Both tables once the configuration has been parsed; none before.
    FK_HOOK(parseCustomVisuals, std::optional<ParsedVisuals>());
  };
  static Hooks& hooks();

  bool WaitingForCustomization = false;
  bool flag = true;
  std::string currentOverrideTrigger;
  bool customStadiumActive = false;
  std::string currentOverrideTriggerCareer;
  bool customStadiumActiveCareer = false;
  std::string savedStageName;
  int32_t startTimestamp = 0;
  int32_t endTimestamp = 0;
  std::optional<InfoMap> customVisualInfos;
  std::optional<std::map<std::string, bool>> stadiumOverrideTriggerData;
  std::map<std::string, std::shared_ptr<StadiumBadgesHandler>> loadedStadiumBadges;
  std::map<std::string, std::shared_ptr<CareerCustomStageHandler>> loadedCareerCustomStadium;
  std::map<std::string, std::vector<IStadiumBadgesBundleDataListener*>> allStadiumBadgesBundleDataListeners;
  std::map<std::string, std::vector<ICareerCustomStadiumBundleDataListener*>> allCustomStadiumBundleDataListeners;
  bool userDataLoaded = false;
  std::string lastUserDataSavedTriggerName;
  bool lastUserDataSavedTriggerValue = false;

  // ---- triggers ----
  void OnServerDataReceived(const std::vector<protocol::stadium_override_trigger>& triggers);
  void Initialize(const std::string& triggerName, int32_t start, int32_t end);
  void Unset();
  void InitializeCareer(const std::string& triggerName);
  void UnsetCareer();
  void OnConfigDataParsed(std::optional<InfoMap> infos, std::optional<std::map<std::string, bool>> triggerDefaults);

  // ---- the player's choice ----
  bool Flag() const { return flag; }
  void SetFlag(bool value);

  // ---- which stage ----
  std::string ComputeStageOverrides(const std::string& stageName, bool forceOverridden) const;
  bool EnterCustomStadium() const;
  bool CanPlayInStage(const std::string& stageName) const;
  std::string GetSceneBundleName(const std::string& stageName) const;
  std::string GetCustomStadiumUIPackage(const std::string& stageName) const;
  bool IsCustomStadiumActive() const { return customStadiumActive; }
  int32_t GetSecondsLeft() const;
  std::optional<std::vector<int32_t>> GetRequiredSpecialItems() const;

  // ---- a match ----
  void OnGameSessionStart(const std::string& stageName);
  void OnGameSessionFinished();
  void OnOpponentCustomizeStarts();
  void OnOpponentCustomizeEnded();

  // ---- bundles and listeners ----
  std::shared_ptr<engine::Sprite> GetSpriteFromBadgesHandler(const std::string& bundleName,
                                                             const std::string& usageName) const;
  std::shared_ptr<CareerCustomStageHandler> GetCareerCustomStadiumHandler(const std::string& bundleName) const;
  void Subscribe(IStadiumBadgesBundleDataListener* listener, const std::vector<std::string>& bundleNames);
  void Unsubscribe(IStadiumBadgesBundleDataListener* listener, const std::vector<std::string>& bundleNames);
  void Unsubscribe(IStadiumBadgesBundleDataListener* listener);
  void Subscribe(ICareerCustomStadiumBundleDataListener* listener, const std::vector<std::string>& bundleNames);
  void Unsubscribe(ICareerCustomStadiumBundleDataListener* listener, const std::vector<std::string>& bundleNames);
  void Unsubscribe(ICareerCustomStadiumBundleDataListener* listener);
  void InitStadiumCareerBundles(const std::vector<std::string>& names);
  void DownloadBundles(const std::vector<std::string>& bundles);
  void UnloadBundles(const std::vector<std::string>& bundles);
  void OnRequestedBundleLoaded(const std::string& bundleName,
                               const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) override;
  void OnRequestedBundleLoadingFailed(const std::string& /*bundleName*/) override {}
  void OnBundleUnloaded(const std::string& bundleName) override;

  void Start() override;
  void OnDestroy() override;

 private:
  void ReadSavedFlag();
  void RecomputeFlag();
  void RequestUIPackages();
  const EventCustomVisualInfo* InfoOf(const std::string& stageName) const;
  std::string LoadedStageName() const;
  static engine::Routine WaitForOpponent(engine::Ref<EventCustomVisualHandler> self);

  engine::EventToken userLoadedToken_ = 0;
  bool listeningForUnloads_ = false;
};
