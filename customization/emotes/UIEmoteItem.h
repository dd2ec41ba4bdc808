#pragma once
// The cell a prize shows for a won emote: the emote's icon once its package is
// in memory, its name (locked while the player does not own it), the equipped
// and lock marks. A tap is only reported to the owner, which decides what it
// means.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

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

class UIEmoteItem : public engine::MonoBehaviour, public EmoteSystem::IEmoteRequestor {
 public:
  using ColorSet = EmoteHeaderColorSet;

  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::GameObject> loadingGo;
  engine::Ref<engine::GameObject> equippedGo;
  engine::Ref<engine::GameObject> lockedGo;
  engine::Ref<UIEmoteHeader> emoteHeader;
  std::vector<ColorSet> colorSets;

  std::optional<EmoteConfigData> configData;
  std::shared_ptr<EmoteScriptableBase> bundleData;

  void Setup(int32_t emoteId, std::function<void(int32_t)> onClickCallback);
  void Refresh();
  void OnItemClick();
  void OnEmoteReady(const std::string& bundleName, const std::shared_ptr<EmoteScriptableBase>& emoteData) override;
  // Only what the player owns; a default emote is no exception here.
  bool Owned() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void ShowAsset(const std::shared_ptr<EmoteScriptableBase>& asset);
  bool Loading() const;
  int32_t emoteId_ = 0;
  std::function<void(int32_t)> callback_;
};
