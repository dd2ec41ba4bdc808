#pragma once
// The price label of a real-money button: the store's price, the
// strike-through price before a discount when there is one, and the text
// shown when the offer cannot be bought.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

class UIinApp : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> tfPrice;
  engine::Ref<engine::ui::Text> tfPreviousPrice;
  // May be absent.
  engine::Ref<engine::GameObject> previousPriceGO;
  engine::Ref<engine::ui::Text> notAvailable;

  void Fields(engine::FieldVisitor& v) override;

  // An empty previous price hides the strike-through and leaves its old text.
  void Setup(const std::string& price, const std::string& previousPrice);
  void SetNotAvailable();
};
