#pragma once
// The main page's stand-alone "more" button: the status of the play menu's
// special button with its own picture per status and the mini-games badge.
// In "new_main_page" group "A" it reads the "new_" texts.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui
class LocalizedText;

class UIMainPageMoreButton : public engine::MonoBehaviour {
 public:
  bool isConnected = false;
  bool spinEnabled = false;
  bool luckyShotEnabled = false;
  engine::Ref<LocalizedText> tfMoreTitle;
  engine::Ref<engine::ui::Text> tfMoreSubtitle, TfSpecialBadge;
  // Pictures for status 0, 2 and 1.
  engine::Ref<engine::GameObject> BothMinigamesGo, LuckyShotGo, SpinAndWinGo;
  engine::Ref<engine::GameObject> SpecialBadgeGo;
  int32_t currentMoreBtStatus = 0;
  int32_t gamesBeforeCanShowNotice = 3;
  bool isInitialize = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  void Setup();
  void UpdateMoreBtStatus();
  void UpdateMinigameImages();
  void UpdateMinigamesBadge();
  void Signal_OnExtraRelease();

 protected:
  // The status-0 picture's field name.
  virtual const char* PlainPictureField() const { return "BothMinigamesGo"; }
};
