/*
 * Runs as a routine that waits a frame, looks up one image through the background controller and
 * lowers its alpha frame by frame. It ends early if the image is not found or goes away meanwhile.
 */
#include "customization/panels/HubLightFade.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "ui/shell/UIBackgroundController.h"

engine::Routine HubLightFade::Run() {
  co_await engine::NextFrame{};
  UIBackgroundController* background = UIBackgroundController::Instance();
  engine::GameObject* hub = background != nullptr ? background->hubElementsGO.get() : nullptr;
  if (hub == nullptr || hub->transform()->childCount() == 0) co_return;
  engine::Transform* at = hub->transform()->GetChild(0)->Find("light");
  engine::Ref<engine::ui::Image> light(at != nullptr ? at->gameObject()->GetComponent<engine::ui::Image>() : nullptr);
  if (!light) co_return;
  for (float t = 0.5f; t > 0.0f;) {
    t -= engine::Time::smoothDeltaTime();
    // Each frame blends the present colour further towards clear.
    const engine::Color c = light->color();
    const float k = std::clamp(1.0f - t / 0.5f, 0.0f, 1.0f);
    // The factor works on alpha already lowered, so the fade gathers pace: with steps of 0.1 s, 1
    // becomes 0.8, then 0.48, and the last step multiplies by 0.
    light->SetColor(engine::Color{c.r, c.g, c.b, c.a * (1.0f - k)});
    if (t <= 0.0f) break;
    co_await engine::NextFrame{};
    if (!light) co_return;
  }
}
