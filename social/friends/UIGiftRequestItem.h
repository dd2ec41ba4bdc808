#pragma once
// One row of the gift inbox: who sent or asked, what the entry is, and the
// accept, accept-and-return or send button, relabelled once the exchange went
// through; it leaves the list with a short exit clip.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "social/friends/UIGiftData.h"

namespace engine {
class Animation;
class GameObject;
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIGiftRequestItem : public engine::MonoBehaviour {
 public:
  // Without an exit clip the row leaves after this long.
  static constexpr float kExitSeconds = 0.3f;
  static constexpr float kClipSpeed = 1.25f;

  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::ui::Image> avatarImage;
  engine::Ref<engine::ui::Text> tfUserName, tfDescr;
  engine::Ref<engine::ui::Button> btAccept;
  engine::Ref<engine::ui::Text> tfAcceptBtnLabel;
  engine::Ref<engine::ui::Button> btAcceptAndReturn;
  engine::Ref<engine::ui::Text> tfAcceptAndReturnBtnLabel;
  engine::Ref<engine::ui::Button> btSend;
  engine::Ref<engine::ui::Text> tfSendBtnLabel;
  engine::Ref<engine::GameObject> cashIco;

  UIGiftData uiGiftData;
  bool isAlive = false;
  std::string avatarUrl;
  bool animating = false;
  bool requestAccepted = false;

  void Setup(const UIGiftData& data);
  bool IsAcceptAndReturn() const { return uiGiftData.giftType == UIGiftData::GiftType::GIFT_TO_ACCEPT_AND_RETURN; }
  bool IsGiftRequest() const { return uiGiftData.giftType == UIGiftData::GiftType::GIFT_TO_SEND; }
  bool IsGiftSuggestionRequest() const { return uiGiftData.giftData.IsSuggestedGift; }

  void StartExitAnim();
  void OnRequestSuccess();
  // Accept-all started: no single button any more.
  void OnAcceptAll();
  void OnFacebookRequestFailure();

  void Signal_OnAcceptRelease() { OnButton(btAccept); }
  void Signal_OnAcceptAndReturnRelease() { OnButton(btAcceptAndReturn); }
  void Signal_OnSendRelease() { OnButton(btSend); }

  void OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnAvatarFailedReceived(const std::string& /*requestedUrl*/) {}

  // The name as the row shows it: cut at the configured separator unless a
  // guest's or default player's, first word only unless a free gift.
  static std::string ShownName(const std::string& displayName, const std::string& separator, bool freeGift);
  // Where the coin icon goes after a description of that preferred width.
  static float CoinIconX(float labelX, float preferredWidth, float labelWidth);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void OnButton(const engine::Ref<engine::ui::Button>& pressed);
  void SetButtonsInteractable(bool on);
  void RequestAvatar(int32_t textureSize);
  void ResetExitClip();
  float exitElapsed_ = 0.0f;
};
