/*
 * Declares the panel and the component its row template must carry; the panel creates the rows,
 * hands each one its bag id and points, and keeps references to them for removal.
 */
#pragma once
// Explains the piggy bank: how many points each bag opened adds, lowest first.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIPiggyBankInfoElement : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> bagImage;
  engine::Ref<engine::ui::Text> piggyPointText;

  void Setup(int32_t bagID, int32_t piggyPoints);
  void Fields(engine::FieldVisitor& v) override;
};

class UIPiggyBankInfoPanel : public UIDynamic::UIDynamicPanel {
 public:
  // ---- scene data ----
  std::string elementTemplate;
  // Optional parent of the rows; when it is unset they are placed under the panel's own object.
  engine::Ref<engine::Transform> layoutGroupTransform;

  const std::vector<engine::Ref<UIPiggyBankInfoElement>>& Rows() const { return activeElementsList; }

  void Show() override;
  void DestroyAllEntries();
  void OnExitAnimationEnded() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // Holds only rows whose Setup has run; a reference can be empty by the time the rows are
  // destroyed, so it is tested first.
  std::vector<engine::Ref<UIPiggyBankInfoElement>> activeElementsList;
};
