#pragma once
// The component on every career map stadium model: its personalisable parts
// and the anchors of the lock sign and the fireworks. Setup dresses it in a
// stadium personalisation and turns it to its side of the path.

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Material;
class ParticleSystem;
class RenderTexture;
class Texture;
class Transform;
}  // namespace engine

struct StadiumConfiguration;

class Career3DStadiumInstance : public engine::MonoBehaviour {
 public:
  struct BlittableGroup {
    engine::Ref<engine::GameObject> main;
    std::string blitGroupName;
    std::shared_ptr<engine::Material> blitMaterial;
    std::shared_ptr<engine::Texture> source;
    std::shared_ptr<engine::Texture> mask;
    std::string destinationTextureName;
    void Fields(engine::FieldVisitor& visitor);
  };

  engine::Ref<engine::GameObject> leftConfigElementsRoot, rightConfigElementsRoot;
  engine::Ref<engine::GameObject> grandstandMain, grandstandOther, fieldMain;
  std::string fieldTextureName = "_MainTex";
  engine::Ref<engine::GameObject> flagLeftMain, flagRightMain;
  std::string flagTextureName = "_MainTex";
  engine::Ref<engine::GameObject> bengalaLeftMain, bengalaRightMain;
  std::string bengalaColorName = "_Color";
  engine::Ref<engine::GameObject> bannerMain;
  std::string bannerTextureName = "_MainTex";
  engine::Ref<engine::Transform> blockerRightPlaceholder, blockerLeftPlaceholder;
  std::vector<engine::Ref<engine::Transform>> rightFxTransforms, leftFxTransforms;
  std::vector<engine::Ref<engine::GameObject>> optionalElements;
  engine::Ref<engine::ParticleSystem> rain, snow, sakura;
  std::vector<BlittableGroup> blittableGroups;

  void Initialize();
  // A null configuration only sets the side.
  void Setup(const StadiumConfiguration* configuration, bool isLeft);

  bool initialized() const { return initialized_; }
  const std::vector<std::shared_ptr<engine::Material>>& flareMaterials() const { return bengalaMats_; }
  const std::vector<std::shared_ptr<engine::Material>>& blittableMaterials() const { return blittableMats_; }

  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  bool initialized_ = false;
  std::shared_ptr<engine::Material> grandstandMat_, grandstandMatOther_, fieldMat_, bannerMat_;
  std::vector<std::shared_ptr<engine::Material>> flagsMats_, bengalaMats_, blittableMats_;
  std::vector<std::shared_ptr<engine::Material>> registeredFlares_;
};

// Stadium models may carry it; it has no data and does nothing.
class Career3DStadiumModelPersonalization : public engine::MonoBehaviour {};
