/*
 * Fills the soft tutorial's overlay and moves the hole in its dark background. Setup zeroes
 * "_Point", so SetBlackBgHole has to come after it for a hole to stay. Both get their material
 * from OwnMaterial, which keeps their changes on a private copy.
 */
#include "match_ui/tutorial/UISoftTutorial.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

void UISoftTutorial::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tapToContinueGO", tapToContinueGO);
  v.Field("inputBlockerGO", inputBlockerGO);
  v.Field("tfDesc", tfDesc);
  v.Field("blackBg", blackBg);
}

// The hole is this overlay's own: never write it into a shared material.
std::shared_ptr<engine::Material> UISoftTutorial::OwnMaterial(engine::ui::Image& bg) {
  // Copies on first use, and again if other code has since given the image another material;
  // otherwise later writes would go to a material no longer on show.
  if (!ownMaterial_ || bg.material() != ownMaterial_) {
    ownMaterial_ = bg.material() ? engine::Material::CopyOf(*bg.material()) : engine::Material::Create("UI/SoftTutorialHole");
    bg.SetMaterial(ownMaterial_);
  }
  return ownMaterial_;
}

namespace {
// Compares the object's own flag, so an inactive parent does not matter.
void ShowIfDifferent(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

void UISoftTutorial::Setup(const std::string& desc, bool showTapToContinue, bool showBlackBg, bool inputBlocker) {
  if (engine::ui::Text* text = tfDesc.get()) text->SetText(desc);
  ShowIfDifferent(tapToContinueGO.get(), showTapToContinue);
  if (engine::ui::Image* bg = blackBg.get()) {
    bg->SetEnabled(showBlackBg);
    // Clears the previous step's position and size. The "RECTANGLE" keyword keeps its last setting
    // until SetBlackBgHole runs.
    if (auto material = OwnMaterial(*bg)) material->SetVector("_Point", engine::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    bg->SetMaterialDirty();
  }
  ShowIfDifferent(inputBlockerGO.get(), inputBlocker);
}

void UISoftTutorial::SetBlackBgHole(float posX, float posY, bool isCircle) {
  engine::ui::Image* bg = blackBg.get();
  if (bg == nullptr) return;
  auto material = OwnMaterial(*bg);
  if (isCircle) {
    material->DisableKeyword("RECTANGLE");
    // A circle passes one size, 0.07, and leaves the last component zero; a rectangle passes 0.09
    // and 0.05.
    material->SetVector("_Point", engine::Vector4(posX, posY, radius, 0.0f));
  } else {
    material->EnableKeyword("RECTANGLE");
    material->SetVector("_Point", engine::Vector4(posX, posY, width, height));
  }
  bg->SetMaterialDirty();
}

ENGINE_REGISTER_TYPE(UISoftTutorial, engine::Component);
