#pragma once
// Builds object trees from scene and template files.
//
// Scene file (data/scenes/<name>.json):
//   { "roots": [ <object>, ... ] }
// Build order (data/scenes/build.json), index -> name:
//   { "scenes": ["preloader", "menu", "match"] }
// Template file (data/templates/<name>.json): one <object>.
//
// <object>:
//   { "name": "Goal",                     // default "GameObject"
//     "tag": "Untagged", "layer": 0,      // layer 0..31
//     "active": true,
//     "transform": { "position": [0, 0, 0], "rotation": [0, 0, 0, 1],   // local values;
//                    "euler": [0, 90, 0], "scale": [1, 1, 1] },        // euler or rotation
//     "components": [
//       { "type": "Keeper", "enabled": true,
//         "fields": { "speed": 4.5, "side": "Left",
//                     "ball": {"ref": "Pitch/Ball"},
//                     "button": {"ref": "Canvas/Panel/Ok", "component": "Button"} } } ],
//     "children": [ <object>, ... ] }
// or a nested template (by name, see engine/Template.h), with its root's
// name, tag, layer, active and transform overridden, fields of any of its
// objects overridden, and children added:
//   { "template": "ui/Button", "name": "Play", "transform": {...},
//     "overrides": [
//       { "path": "", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 90]}}] },
//       { "path": "Label", "active": true,
//         "components": [{"type": "Text", "fields": {"text": "Play"}}] },
//       { "path": "", "components": [{"type": "Button", "fields": {"onClick": {"calls": {"0":
//           {"target": {"ref": "Page"}, "component": "PageController", "method": "Play"}}}}}]},
//       { "path": "Badge", "children": [ <object>, ... ] } ],
//     "children": [ <object>, ... ] }     // added under the root
// "path" runs from the template's root ("" is the root itself); "index"
// picks among several components of a type (default 0). Override fields are
// read onto the template's values: only the members given change, and a list
// may be changed entry by entry with an object of indices ({"0": ...}).
// References in overrides and added children belong to the including file.
// A template whose file is such an entry is a variant of the template it
// names.
//
// Component types must be registered (engine/TypeRegistry.h); field values are
// described in engine/FieldsJson.h, assets they name in engine/Assets.h. An unknown member of an object or component
// entry is an error; a field name the component does not list is a warning. A reference path names objects from a root
// of the same file down ("Pitch/Ball"); the first sibling with the name wins.
// Within a template the first segment is the template's root (by the name its
// file gives it). With "component" the first component of that registered
// type (or a subclass) is taken, otherwise the first that fits the field.
//
// Loading first reads every value and resolves every reference without
// touching the running engine; only a file without errors is created, inside
// one ActivationBatch, so Awake/OnEnable run in creation order (an object,
// its components in order, then its children) once everything is set. Errors
// name the file and the JSON pointer, and nothing is created.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FieldsJson.h"

namespace engine {

class GameObject;
class Object;

// A tree read and checked, not yet created.
class PreparedTree {
 public:
  struct Impl;
  explicit PreparedTree(std::unique_ptr<Impl> impl);
  ~PreparedTree();
  PreparedTree(const PreparedTree&) = delete;
  PreparedTree& operator=(const PreparedTree&) = delete;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// A scene document read a share at a time, so that a loading scene can spread
// the reading over frames; the tree is the one PrepareScene reads. The
// document must outlive the preparation.
class ScenePreparation {
 public:
  ScenePreparation(const nlohmann::json& doc, std::string file);
  ~ScenePreparation();
  ScenePreparation(const ScenePreparation&) = delete;
  ScenePreparation& operator=(const ScenePreparation&) = delete;

  // Reads the next objects until `objects` were read (a nested template
  // counts its objects; at least one is read). True when all are read.
  bool Step(size_t objects);
  // Reads what is left and checks the references: the tree, or null with the
  // errors logged.
  std::unique_ptr<PreparedTree> Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class ObjectLoader {
 public:
  // Reads a scene document; `file` names it in errors ("data/scenes/menu.json").
  static std::unique_ptr<PreparedTree> PrepareScene(const nlohmann::json& doc, const std::string& file);
  // Reads one object document (a template). `cloneName` appends "(Clone)" to the root.
  // `externals` resolves {"external": n} references (copies of live objects).
  // `assetExternals` resolves {"externalAsset": n} the same way.
  static std::unique_ptr<PreparedTree> PrepareObject(const nlohmann::json& doc, const std::string& file,
                                                     bool cloneName = false,
                                                     const std::vector<Object*>* externals = nullptr,
                                                     const std::vector<AssetExternal>* assetExternals = nullptr);

  // A template's tree; the template may not include itself at any depth.
  static std::unique_ptr<PreparedTree> PrepareTemplate(const std::string& name, const nlohmann::json& doc,
                                                       const std::string& file);

  // Creates the tree: roots under `parent`, or as roots carrying `sceneHandle`
  // (the active scene when none). Returns the roots in file order. A tree can
  // be created once.
  static std::vector<GameObject*> Create(PreparedTree& tree, GameObject* parent = nullptr,
                                         std::optional<int32_t> sceneHandle = std::nullopt);

  // A live object and its children as an <object> document. References to
  // objects outside the tree are written as {"external": n}, n indexing
  // `externals`; with `assetExternals`, assets as {"externalAsset": n} (else
  // by the names data gave them).
  static nlohmann::json Write(const GameObject& root, std::vector<Object*>& externals,
                              std::vector<AssetExternal>* assetExternals = nullptr);
};

}  // namespace engine
