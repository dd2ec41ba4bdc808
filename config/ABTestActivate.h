#pragma once
// Shows or hides an object by the player's A/B groups: the first rule whose
// test and group match sets the state; with no match, or offline, the
// default state applies. Before the groups arrive it waits for them.

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class ABTestActivate : public engine::MonoBehaviour {
 public:
  struct ABTestLogic {
    std::string name;  // the test id
    std::vector<std::string> groups;
    bool enable = false;
    void Fields(engine::FieldVisitor& visitor);
  };

  engine::Ref<engine::GameObject> go;
  bool defaulEnable = false;
  std::vector<ABTestLogic> ABTestLogics;

  void Refresh();

  void OnEnable() override { Refresh(); }
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void ApplyRules();
  void SetActive(bool active);

  engine::EventToken subscription_ = 0;
};
