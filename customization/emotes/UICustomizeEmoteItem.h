#pragma once
// A cell of the emotes page's list: the emote's name, its icon once its
// package is in memory, and the equipped, lock and new marks. A tap equips or
// unequips an emote the player may use.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "customization/emotes/EmoteSystem.h"
#include "customization/emotes/UIEmoteHeader.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UICustomizeEmoteItem : public engine::MonoBehaviour, public EmoteSystem::IEmoteRequestor {
 public:
  // An emote cell's picture once its asset is in: the spinner goes, the icon
  // shows the asset's picture, or hides when there is none.
  static void ShowEmoteIcon(engine::ui::Image* icon, engine::GameObject* loading,
                            const std::shared_ptr<EmoteScriptableBase>& asset);
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::GameObject> loadingGo;
  engine::Ref<engine::GameObject> equippedGo;
  engine::Ref<engine::GameObject> lockedGo;
  engine::Ref<engine::GameObject> notificationBadgeGo;
  engine::Ref<UIEmoteHeader> emoteHeader;
  std::vector<EmoteHeaderColorSet> colorSets;

  void Setup(int32_t emoteId, std::function<void(int32_t)> onClickCallback);
  void Refresh();
  // The cell's button.
  void OnItemClick();
  void OnEmoteReady(const std::string& bundleName, const std::shared_ptr<EmoteScriptableBase>& data) override;

  // What the cell shows now; none before its first set-up.
  std::optional<EmoteConfigData> Shown() const { return shown_; }
  const std::shared_ptr<EmoteScriptableBase>& ShownAsset() const { return asset_; }
  bool Usable() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void ShowAsset(const std::shared_ptr<EmoteScriptableBase>& asset);
  int32_t emoteId_ = 0;
  std::optional<EmoteConfigData> shown_;
  std::shared_ptr<EmoteScriptableBase> asset_;
  std::function<void(int32_t)> callback_;
};
