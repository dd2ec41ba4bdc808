#pragma once
// The exit button a display manager adds to a shown view.

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace Quillon::PromoSystem {

// A copy of the template `templateName` whose first button, inactive ones
// included, runs `onPress`; none when there is no template or it holds no button.
engine::GameObject* MakeExitButton(const std::string& templateName, std::function<void()> onPress);

}  // namespace Quillon::PromoSystem
