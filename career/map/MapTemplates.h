#pragma once
// The career map's pooled objects come from packaged templates named in the
// scene data. A pool copies a live model, so each template is made once under
// an inactive holder and kept there.

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Template.h"

namespace career_map {

// The template's root component T, or null (logged) when the name loads
// nothing or the root lacks T.
template <class T>
T* MakeFromTemplate(const std::string& name, engine::GameObject* parent, bool keepInactive) {
  if (name.empty()) return nullptr;
  std::shared_ptr<engine::Template> source = engine::Template::Load(name);
  if (!source) return nullptr;
  engine::GameObject* go = engine::Instantiate(source, parent);
  if (go == nullptr) return nullptr;
  if (keepInactive) go->SetActive(false);
  T* component = go->GetComponent<T>();
  if (component == nullptr) engine::Debug::LogError("career map: template " + name + " lacks its component");
  return component;
}

// An inactive child that holds the models pools copy.
inline engine::GameObject* ModelHolder(engine::Ref<engine::GameObject>& holder, engine::GameObject* owner) {
  if (!holder) {
    engine::GameObject* made = engine::GameObject::Create("MapModels", owner);
    made->SetActive(false);
    holder = made;
  }
  return holder.get();
}

}  // namespace career_map
