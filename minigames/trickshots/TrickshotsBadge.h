#pragma once
// The street trickshots badge on the main page: the tickets to play with,
// the time left of the schedule, and a press that enters the mode as the
// main page's own trickshots button does.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class CountdownShower;

class TrickshotsBadge : public engine::MonoBehaviour {
 public:
  // The main page's trickshots action; bound by the composition root.
  static inline std::function<void()> openFromMainPage;

  // ---- scene data ----
  engine::Ref<engine::GameObject> ticketContainer;
  engine::Ref<engine::ui::Text> ticketText;
  engine::Ref<CountdownShower> countdown;
  engine::Ref<engine::Animation> animation;

  void Setup();
  void OnBadgeRelease();
  // The ticket count as the badge shows it; empty when the container hides.
  static std::string TicketText(int32_t tickets, bool trackComplete);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Play(const char* clip);
  engine::EventToken freeAttemptToken_ = 0, countdownToken_ = 0;
  bool listening_ = false;
};
