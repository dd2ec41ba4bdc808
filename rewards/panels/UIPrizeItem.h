#pragma once
// One product of a list of prizes or purchases: an icon (with an optional
// outline, tint and grey background) and a label with the amount or the
// name. Filled from a prize record the server sent or from a product id and
// an amount given as texts; it remembers exactly one of the two sources and
// fills itself again from it when a customisation bundle arrives.

#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/stickers/StickersManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "protocol/player.pb.h"

namespace engine {
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class RawImage;
class Text;
}  // namespace engine::ui
namespace Rerora {
class SkillData;
}

class CustomizationItemData;

class UIPrizeItem : public engine::MonoBehaviour,
                    public Quillon::RYAssetBundles::ILoadManagedContentBundleListener,
                    public EmoteSystem::IEmoteRequestor,
                    public StickersManager::IStickerRequestor {
 public:
  // ---- scene data (bgGrey, tfLabel, iconOutline and shadowForRandomItems may be absent) ----
  engine::Ref<engine::ui::Image> bgGrey;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::RawImage> rawIcon;
  engine::Ref<engine::ui::Image> iconTint;
  engine::Ref<engine::ui::Text> tfLabel;
  engine::Ref<engine::ui::Image> iconOutline;
  engine::Ref<engine::GameObject> shadowForRandomItems;

  // The remembered source: texts of the last fill from texts, the record of the last fill from a record.
  std::optional<std::string> bundleProductID;
  std::optional<std::string> bundleProductAmount;
  std::optional<protocol::user_info_update> product;

  void FillProduct(const protocol::user_info_update& record);
  void FillProduct(const std::string& productId, const std::string& productAmount);
  void HandleGenericItem(int32_t productId, int32_t productAmount);
  void Setup(int32_t ballId, int32_t quantity);
  void Setup(const Rerora::SkillData& skillData, int32_t quantity);
  // Cosmetics, emotes and items show their icon once their art is loaded; until then it is asked for.
  void Setup(const BallsCustomizationDataManager::BallCustomizationData& ballData);
  void Setup(const EmoteConfigData& emoteConfigData);
  void Setup(const CustomizationItemData& customizationItemData);
  void SetupTicket(int32_t id, int32_t amount);
  void SetupKnockoutTicket(int32_t id, int32_t amount);
  void SetupBooster(int32_t id);
  // The owner no longer shows it: it stops listening for bundles.
  void Free();
  // A customisation bundle arrived while the widget listens: fill again.
  void OnManagedContentBundleLoaded(const std::string& bundleName,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) override;
  // The emote's package arrived: fill again.
  void OnEmoteReady(const std::string& bundleName, const std::shared_ptr<EmoteScriptableBase>& emoteData) override;
  // The sticker's package arrived: its picture shows.
  void OnStickerReady(const std::string& bundleName) override;
  void OnDestroy() override;
  bool Listening() const { return listening_; }

  // "x" and the amount with group separators.
  static std::string AmountLabel(int32_t amount);

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void ResetIcon(bool keepPlacement);
  void SetLabel(const std::string& text);
  void SetIconSprite(const std::string& spriteName);
  void FillAgain();
  void StopWaitingForEmote();
  // A cosmetic's or an emote's icon with its tint and outline; or none while its art loads.
  void ShowArt(const std::shared_ptr<engine::Sprite>& sprite, engine::Color tint);
  void HideArt();
  // The ball and stat cards' outline: shown and sized around the picture.
  void FitOutline(const engine::Sprite* picture);
  // The emote package this widget waits for; empty when none.
  std::string emotePackage_;
  // The sticker package this widget waits for; empty when none.
  std::string stickerPackage_;
  void StopWaitingForSticker();
  void Listen();

  bool listening_ = false;
};
