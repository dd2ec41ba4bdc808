#pragma once
// The chat part of the reward page: the menu of phrases and emoticons, its
// page dots, the show button and the two players' balloons.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "controller/GameManager.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine::ui {
class Image;
}
class UIChat;
class UIChatBaloon;

class UIChatMenu : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kBalloonsPerBox = 3;
  struct Hooks {
    FK_HOOKS_OF("UIChatMenu::Hooks", Quillon::Core::Area::kRewards);
    // A tutorial step is done; without tutorials every step counts as done.
    FK_STATIC_HOOK(tutorialStepDone, bool(const std::string& step));
    // The "stats_in_mm" test hides a side's rematch balloon when it chats.
    FK_STATIC_HOOK(hideRematchBalloon, void(bool opponent));
  };

  // ---- page data ----
  engine::Ref<engine::GameObject> chatRoot;
  // Inactive originals the menu is built from.
  engine::Ref<engine::GameObject> chatBoxTemplate, balloonTemplate, dotTemplate;
  engine::Ref<engine::Transform> dotsParent, scrollerContent;
  std::vector<engine::Ref<engine::ui::Image>> emoticonImages;
  engine::Ref<UIChat> playerChat, opponentChat;
  engine::Ref<engine::GameObject> menu, showButton;
  engine::Ref<engine::GameObject> rewardPage;

  bool chatInitialized = false;
  std::vector<engine::Ref<UIChatBaloon>> balloons;
  int32_t boxCount = 0;
  // The scroller's drag range over box indices and where it stands.
  int32_t scrollMaxIndex = 0;
  int32_t scrollIndex = 0;

  void Setup(bool forceChatDisabled, engine::GameObject* page);
  void OnChatShowClick();
  void OnChatHideClick();
  void ShowChat(GameManager::PlayerRole ePlayer, int32_t eChat);
  void SetChatButtonActive(bool active);
  void SetActiveChatElements(bool active);
  void ClearPlayerChat();
  void ClearOpponentChat();
  void UpdateChatPoints(int32_t idx);

  void Start() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void BuildMenu();
  engine::GameObject* NewBox();
};
