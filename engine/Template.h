#pragma once
// Object templates: a tree of objects kept as data (one object in the scene
// file format, see engine/ObjectLoader.h) and created on demand, as many
// times as needed.
//
// The template index, data/templates/index.json, names the packaged
// templates, in order:
//   {"templates": {"UIWaitingPanel": "ui/UIWaitingPanel.json",
//                  "SamplePage": "samples/SamplePage.json"}}
// A listed name loads its file; any other name loads data/templates/<name>.json.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;

class TemplateIndex {
 public:
  // The packaged index (empty, with a logged error, when it is malformed);
  // read once until the template cache is cleared.
  static const TemplateIndex& Packaged();

  // Listed names in index order.
  const std::vector<std::string>& names() const { return names_; }
  // The file of a listed name, relative to data/templates.
  std::optional<std::string> FileOf(std::string_view name) const;
  // Listed templates whose root has a component with the boolean field
  // `field` set (those to create during start-up: "initializeOnStart"), in
  // index order.
  std::vector<std::string> NamesWithRootFlag(std::string_view field) const;

 private:
  std::vector<std::string> names_;
  std::vector<std::string> files_;
};

class Template {
 public:
  Template(std::string name, std::string file, nlohmann::json data);

  // Reads and caches data/templates/<name>.json; null (with a logged error)
  // when the name is unsafe or the file is missing or not JSON.
  static std::shared_ptr<Template> Load(std::string_view name);
  // Drops the cache (engine teardown does this too).
  static void ClearCache();

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }  // for messages: "data/templates/x.json"
  const nlohmann::json& data() const { return *data_; }

 private:
  std::string name_;
  std::string file_;
  // Shared and out of line, so that the many files that only name templates
  // do not compile the JSON library.
  std::shared_ptr<const nlohmann::json> data_;
};

// Creates the template's tree under `parent` (a root of the active scene when
// null); Awake/OnEnable run in creation order once every field and reference
// is set. The root is named "<name>(Clone)". Null, with the errors logged and
// nothing created, when the template is malformed.
GameObject* Instantiate(const Template& original, GameObject* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<Template>& original, GameObject* parent = nullptr);
// A copy of a live object and its children (registered components and their
// fields). References inside the copied tree point at the copies; references
// to objects outside it are kept.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
// `count` copies of an inactive live object, as roots, as `count` calls of
// the one above would make them. An inactive copy runs no hook, so nothing
// can change the original between the copies: it is written once. Empty
// (with an error) for an active or destroyed original.
std::vector<GameObject*> InstantiateInactiveCopies(const GameObject& original, size_t count);

// Copies of a live object written once: each Make is what Instantiate(original,
// parent) would make at that moment, as long as nothing changed the original
// since this was made. For a model that stays as it is while its copies are
// made (a list's row template, which the rows' own hooks do not reach): writing
// the tree is about a third of a copy's work. An object outside the tree that
// it reaches and that is destroyed meanwhile has the original written again.
// Make gives null (with an error) once the original is destroyed.
class LiveCopies {
 public:
  explicit LiveCopies(const GameObject& original);
  ~LiveCopies();
  LiveCopies(const LiveCopies&) = delete;
  LiveCopies& operator=(const LiveCopies&) = delete;

  GameObject* Make(GameObject* parent = nullptr);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
