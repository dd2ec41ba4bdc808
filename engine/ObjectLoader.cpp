/*
 * Turns JSON descriptions of object trees into live game objects in two phases, and writes live
 * trees back as JSON. Builder reads a document into a tree of PlanNodes, loading nested templates
 * and collecting errors and references on the way; Resolve then binds each reference path to a
 * node. Finish logs what was collected and yields a PreparedTree only if there were no errors.
 * Create turns that plan into game objects once, assigning references last, when their targets
 * exist. ScenePreparation does the same reading in steps, and Write produces documents that
 * PrepareObject can read back.
 */
#include "engine/ObjectLoader.h"

#include <algorithm>
#include <cstdint>

#include "engine/ActivationBatch.h"
#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace {

using nlohmann::json;

// Nested templates deeper than this are taken for a cycle the name check missed.
constexpr size_t kMaxTemplateDepth = 32;
// Objects nested deeper than this (nested templates included) are refused:
// reading, creating and moving a tree take a stack frame per level.
constexpr size_t kMaxObjectDepth = 128;

// The component is already a real instance with its fields read, owned here until CreateNode moves
// it to its game object. `enabled` stays empty when the document does not mention it, and
// CreateNode then leaves the component's own state alone.
struct PlanComponent {
  std::unique_ptr<Component> component;
  std::optional<bool> enabled;
};

// One object as planned, before any GameObject exists. The optionals tell "not given" from a given
// value, so CreateNode touches only the transform parts that were written. Children are held by
// pointer because PlanRef and the scene reader's tasks keep raw PlanNode pointers, which must
// survive the vectors growing.
struct PlanNode {
  std::string name = "GameObject";
  std::string tag = GameObject::kUntagged;
  int32_t layer = 0;
  bool active = true;
  std::optional<Vector3> position;
  std::optional<Quaternion> rotation;
  std::optional<Vector3> euler;
  std::optional<Vector3> scale;
  std::vector<PlanComponent> components;
  std::vector<std::unique_ptr<PlanNode>> children;
  GameObject* created = nullptr;
};

// A resolved reference waiting for Create. The target is `component` if set, else the Transform of
// node's object if `transform` is set, else the game object itself.
struct PlanRef {
  RefSlot slot;
  PlanNode* node = nullptr;
  Component* component = nullptr;  // null: the object itself, or its transform
  bool transform = false;
  std::string where;  // file: pointer, for the late check of a transform
};

// Appends one member name to a JSON pointer, escaping the two characters that have a meaning
// there: member "a/b~c" under "/roots" gives "/roots/a~1b~0c".
std::string Join(const std::string& path, std::string_view member) {
  std::string out = path;
  out += '/';
  for (char c : member) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string Join(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

// Keeps empty parts, so "A//B" gives "A", "", "B" and an empty path gives one empty part; Resolve
// relies on that to refuse such paths. The views point into the caller's string, which must
// outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

// The JSON form of a transform, used by ReadHeader for reading and by WriteTransform for writing,
// so both sides share one set of member names.
struct TransformSpec {
  Vector3 position;
  Quaternion rotation;
  Vector3 euler;
  Vector3 scale;
  void Fields(FieldVisitor& v) {
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("euler", euler);
    v.Field("scale", scale);
  }
};

class Builder {
 public:
  explicit Builder(const std::vector<Object*>* externals, const std::vector<AssetExternal>* assetExternals = nullptr)
      : externals_(externals), assetExternals_(assetExternals) {}

  // Reading goes on past most errors so that one load reports many of them. A single entry here is
  // enough for Finish to refuse the tree, which is why readers may simply drop a bad child or
  // component after reporting it.
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  // The order matters: Create assigns these first to last, so a later entry for the same field
  // wins.
  std::vector<PlanRef> refs;

  void Error(const std::string& file, const std::string& path, const std::string& message) {
    errors.push_back(file + ": " + (path.empty() ? "/" : path) + ": " + message);
  }

  // One object (and its subtree); references found go to `pending` for the
  // caller to resolve against the file's roots.
  std::unique_ptr<PlanNode> ReadObject(const json& j, const std::string& file, const std::string& path,
                                       std::vector<PendingRef>& pending) {
    std::vector<ChildJson> children;
    auto node = ReadShallow(j, file, path, pending, children);
    // ReadShallow has reported the reason by the time it returns null, here and in the callers
    // further up.
    if (!node) return nullptr;
    DepthLevel level(objectDepth_);
    for (const ChildJson& c : children) {
      if (auto child = ReadObject(*c.doc, file, c.path, pending)) node->children.push_back(std::move(child));
    }
    return node;
  }

  // A plain child object not read yet: the document and its path.
  struct ChildJson {
    const json* doc;
    std::string path;
  };

  // One object without its plain children, which are left in `children`, in
  // order, for the caller to read one level deeper. A nested template is read
  // whole.
  std::unique_ptr<PlanNode> ReadShallow(const json& j, const std::string& file, const std::string& path,
                                        std::vector<PendingRef>& pending, std::vector<ChildJson>& children) {
    if (!j.is_object()) {
      Error(file, path, "expected an object");
      return nullptr;
    }
    // A root is read at depth 0, so depths 0 to 127 pass and an object at depth 128 is refused.
    if (objectDepth_ >= kMaxObjectDepth) {
      Error(file, path, "objects nested deeper than " + std::to_string(kMaxObjectDepth));
      return nullptr;
    }
    // A nested template's root stands in this object's place: it counts the level.
    if (j.contains("template")) return ReadNestedTemplate(j, file, path, pending);
    DepthLevel level(objectDepth_);

    if (!CheckKeys(j, {"name", "tag", "layer", "active", "transform", "components", "children"}, file, path)) {
      return nullptr;
    }
    auto node = std::make_unique<PlanNode>();
    if (!ReadHeader(j, *node, file, path)) return nullptr;

    if (auto it = j.find("components"); it != j.end()) {
      const std::string cpath = Join(path, "components");
      if (!it->is_array()) {
        Error(file, cpath, "expected an array of components");
        return nullptr;
      }
      for (size_t i = 0; i < it->size(); ++i) ReadComponent((*it)[i], *node, file, Join(cpath, i), pending);
    }
    if (auto it = j.find("children"); it != j.end()) {
      const std::string cpath = Join(path, "children");
      if (!it->is_array()) {
        Error(file, cpath, "expected an array of objects");
        return nullptr;
      }
      // Only pointers into `j` are kept, so the document must stay alive and unchanged until the
      // caller has read these children.
      for (size_t i = 0; i < it->size(); ++i) children.push_back({&(*it)[i], Join(cpath, i)});
    }
    return node;
  }

  // A reader of a file's objects one at a time keeps each one's depth itself.
  void set_objectDepth(size_t depth) { objectDepth_ = depth; }

  // Resolves the references of one file against its roots (name -> node).
  void Resolve(std::vector<PendingRef>& pending, const std::vector<std::pair<std::string, PlanNode*>>& roots,
               const std::string& file) {
    auto& registry = TypeRegistry::Instance();
    for (auto& p : pending) {
      // Where the reference was written: the pending one's until it is taken into `ref`.
      const std::string* where = &p.jsonPath;
      auto fail = [&](const std::string& why) {
        errors.push_back(where->empty() ? why : (*where + ": " + why));
      };
      (void)file;
      const auto parts = SplitPath(p.path);
      if (std::any_of(parts.begin(), parts.end(), [](std::string_view s) { return s.empty(); })) {
        fail("dangling reference '" + p.path + "': empty name in the path");
        continue;
      }
      PlanNode* node = nullptr;
      // Roots are tried in file order and the first with the name wins, as does the first matching
      // child below. Names are compared as they stand now, after template overrides have been
      // applied.
      for (const auto& [name, root] : roots) {
        if (name == parts[0]) {
          node = root;
          break;
        }
      }
      if (!node) {
        fail("dangling reference '" + p.path + "': no root object '" + std::string(parts[0]) + "'");
        continue;
      }
      bool found = true;
      // Descends one name at a time from the root. For "Panel/Row/Label" with no Label, the
      // failure comes at i = 2; parts[1] ends at offset 9, so the message quotes "Panel/Row" as
      // the part that was found.
      for (size_t i = 1; i < parts.size() && found; ++i) {
        PlanNode* next = nullptr;
        for (const auto& child : node->children) {
          if (child->name == parts[i]) {
            next = child.get();
            break;
          }
        }
        if (!next) {
          // The part of the path that was found, for the message only.
          const std::string walked(p.path.data(), static_cast<size_t>(parts[i - 1].data() + parts[i - 1].size() - p.path.data()));
          fail("dangling reference '" + p.path + "': no object '" + std::string(parts[i]) + "' under '" + walked + "'");
          found = false;
          break;
        }
        node = next;
      }
      if (!found) continue;

      PlanRef ref;
      ref.slot = p.slot;
      ref.node = node;
      ref.where = std::move(p.jsonPath);
      where = &ref.where;
      if (p.method) {
        std::vector<Component*> components;
        for (auto& c : node->components) components.push_back(c.component.get());
        if (auto why = CheckMethod(components, *p.method)) {
          fail("'" + p.path + "': " + *why);
          continue;
        }
      }
      // Neither `component` nor `transform` is set on this kind of reference, which makes Create
      // assign the game object itself.
      if (p.slot.gameObject) {
        if (!p.component.empty()) {
          fail("a GameObject reference takes no \"component\"");
          continue;
        }
        refs.push_back(std::move(ref));
        continue;
      }
      const TypeRegistry::TypeInfo* wanted = nullptr;
      if (!p.component.empty()) {
        wanted = registry.FindType(p.component);
        if (!wanted || !wanted->castObject || !registry.IsA<Component>(p.component)) {
          fail("unknown component type '" + p.component + "' in reference '" + p.path + "'");
          continue;
        }
      }
      // The first component in list order that fits is taken: it must pass the cast to the named
      // type, if one was named, and be accepted by the field. Without a name, the field's type
      // alone decides.
      for (auto& c : node->components) {
        Object* o = c.component.get();
        if ((!wanted || wanted->castObject(o)) && p.slot.accepts(o)) {
          ref.component = c.component.get();
          break;
        }
      }
      // The plan holds only the components listed in the document, so a reference to a plain
      // Transform finds none here. If the wanted type can be met by a Transform, the choice is put
      // off with `transform = true`, and Create looks the Transform up and checks it against the
      // field.
      if (!ref.component) {
        // The object's own Transform exists only once the object does.
        const bool transformFits =
            wanted ? registry.IsA("Transform", p.component)
                   : (*p.slot.target == typeid(Transform) || *p.slot.target == typeid(Component) ||
                      *p.slot.target == typeid(Object));
        if (!transformFits) {
          fail("dangling reference '" + p.path + "': no " +
               (p.component.empty() ? std::string("component of the field's type") : "'" + p.component + "' component") +
               " on that object");
          continue;
        }
        ref.transform = true;
      }
      refs.push_back(std::move(ref));
    }
    // The entries have been partly moved from, so they must not be resolved a second time.
    pending.clear();
  }

  // Names of the templates being read at this moment, outermost first. It holds only the open
  // chain, so a template may appear twice side by side but not inside itself.
  std::vector<std::string> templateStack;

 private:
  // Views of the allowed names: a key is compared by its length first, not measured and compared for each.
  bool CheckKeys(const json& j, std::initializer_list<std::string_view> keys, const std::string& file,
                 const std::string& path) {
    // Goes through the whole object instead of stopping at the first unknown member, so that each
    // one is reported.
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (std::none_of(keys.begin(), keys.end(), [&](std::string_view k) { return key == k; })) {
        Error(file, Join(path, key), "unknown member '" + key + "'");
        ok = false;
      }
    }
    return ok;
  }

  // name, tag, layer, active, transform: shared by objects and template overrides.
  bool ReadHeader(const json& j, PlanNode& node, const std::string& file, const std::string& path) {
    // Bad simple members only clear `ok`, so several can be reported in one pass, while a bad
    // transform returns at once. Members that are absent leave the node as it was, which is what
    // lets overrides reuse this on a node that is already filled.
    bool ok = true;
    if (auto it = j.find("name"); it != j.end()) {
      if (it->is_string()) node.name = it->get<std::string>();
      else ok = false, Error(file, Join(path, "name"), "expected a string");
    }
    if (auto it = j.find("tag"); it != j.end()) {
      if (it->is_string()) node.tag = it->get<std::string>();
      else ok = false, Error(file, Join(path, "tag"), "expected a string");
    }
    if (auto it = j.find("layer"); it != j.end()) {
      // The type test comes first, since 2.5 or "3" is no layer at all; of the integers, 0 and 31
      // pass while -1 and 32 do not.
      if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 31) {
        node.layer = it->get<int32_t>();
      } else {
        ok = false, Error(file, Join(path, "layer"), "expected a layer number 0..31");
      }
    }
    if (auto it = j.find("active"); it != j.end()) {
      if (it->is_boolean()) node.active = it->get<bool>();
      else ok = false, Error(file, Join(path, "active"), "expected a boolean");
    }
    if (auto it = j.find("transform"); it != j.end()) {
      const std::string tpath = Join(path, "transform");
      // The reader fills a whole spec, so absent members hold values nobody wrote. The `contains`
      // tests below copy only what the document gives.
      TransformSpec spec;
      JsonFieldReader reader(*it, file, tpath);
      reader.Read(spec);
      Take(reader);
      if (!reader.errors().empty()) return false;
      if (it->contains("rotation") && it->contains("euler")) {
        Error(file, tpath, "give either \"rotation\" or \"euler\", not both");
        return false;
      }
      if (it->contains("position")) node.position = spec.position;
      // Giving one form of rotation clears the other. If an override gave "rotation" over a
      // template's "euler" and the old value stayed, CreateNode would apply the euler angles last
      // and undo the override.
      if (it->contains("rotation")) node.rotation = spec.rotation, node.euler.reset();
      if (it->contains("euler")) node.euler = spec.euler, node.rotation.reset();
      if (it->contains("scale")) node.scale = spec.scale;
    }
    return ok;
  }

  // Each reader keeps its own messages; they are lost with it unless they are gathered here.
  void Take(JsonFieldReader& reader) {
    errors.insert(errors.end(), reader.errors().begin(), reader.errors().end());
    warnings.insert(warnings.end(), reader.warnings().begin(), reader.warnings().end());
  }

  void ReadComponent(const json& j, PlanNode& node, const std::string& file, const std::string& path,
                     std::vector<PendingRef>& pending) {
    if (!j.is_object()) {
      Error(file, path, "expected a component object");
      return;
    }
    if (!CheckKeys(j, {"type", "enabled", "fields"}, file, path)) return;
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
      Error(file, Join(path, "type"), "a component names its registered type");
      return;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    auto& registry = TypeRegistry::Instance();
    const auto* info = registry.FindType(typeName);
    if (!info || !registry.IsA<Component>(typeName)) {
      Error(file, Join(path, "type"), "unknown component type '" + typeName + "'");
      return;
    }
    // A registered component type may lack a factory, so being known by name is not enough to be
    // listed in a document.
    if (!info->create) {
      Error(file, Join(path, "type"), "component type '" + typeName + "' cannot be created");
      return;
    }
    PlanComponent pc;
    pc.component = registry.Create<Component>(typeName);
    if (auto it = j.find("enabled"); it != j.end()) {
      if (!it->is_boolean()) {
        Error(file, Join(path, "enabled"), "expected a boolean");
        return;
      }
      if (!dynamic_cast<Behaviour*>(pc.component.get())) {
        Error(file, Join(path, "enabled"), "'" + typeName + "' cannot be disabled");
        return;
      }
      pc.enabled = it->get<bool>();
    }
    if (auto it = j.find("fields"); it != j.end()) {
      JsonFieldReader reader(*it, file, Join(path, "fields"));
      reader.set_externals(externals_);
      reader.set_assetExternals(assetExternals_);
      // Enum values given as numbers are accepted only when the caller supplied an externals list.
      // Scenes and templates are read with none.
      reader.set_allowEnumNumbers(externals_ != nullptr);
      reader.Read(*pc.component);
      Take(reader);
      // The file name is put in front here because references of several files can meet in one
      // load, and Resolve prints this path as it stands. The slot refers to a field of the
      // component, which keeps its heap address when the owning pointer moves into the node below.
      for (auto& p : reader.pendingRefs()) {
        p.jsonPath = file + ": " + p.jsonPath;
        pending.push_back(std::move(p));
      }
    }
    node.components.push_back(std::move(pc));
  }

  std::unique_ptr<PlanNode> ReadNestedTemplate(const json& j, const std::string& file, const std::string& path,
                                               std::vector<PendingRef>& pending) {
    if (!CheckKeys(j, {"template", "name", "tag", "layer", "active", "transform", "overrides", "children"}, file,
                   path)) {
      return nullptr;
    }
    // Indexing a const json requires the key to be there. ReadShallow calls this method only after
    // finding "template", and another caller would have to do the same.
    const json& nameJson = j["template"];
    if (!nameJson.is_string()) {
      Error(file, Join(path, "template"), "expected a template name");
      return nullptr;
    }
    const std::string name = nameJson.get<std::string>();
    if (std::find(templateStack.begin(), templateStack.end(), name) != templateStack.end() ||
        templateStack.size() >= kMaxTemplateDepth) {
      Error(file, Join(path, "template"), "template '" + name + "' includes itself");
      return nullptr;
    }
    auto tmpl = Template::Load(name);
    if (!tmpl) {
      Error(file, Join(path, "template"), "template '" + name + "' could not be loaded");
      return nullptr;
    }
    // The name is on the stack just while the template's own document is read, and is popped
    // before the null check so that a failed read leaves no trace for the siblings that follow.
    templateStack.push_back(name);
    std::vector<PendingRef> inner;
    auto node = ReadObject(tmpl->data(), tmpl->file(), "", inner);
    templateStack.pop_back();
    if (!node) return nullptr;
    Resolve(inner, {{node->name, node.get()}}, tmpl->file());
    // Overrides from the including file; their references are the including file's.
    PlanNode header;
    // Starts from the template's settings, so a member not given here keeps them: with only
    // "layer" written, the name, tag and transform stay the template's. The root may be renamed
    // only now, since the template's own references begin with its old name and were resolved just
    // above.
    CopyHeader(*node, header);
    if (!ReadHeader(j, header, file, path)) return nullptr;
    CopyHeader(header, *node);
    // Children and overrides given here hang below the template's root.
    DepthLevel level(objectDepth_);
    if (auto it = j.find("overrides"); it != j.end()) {
      const std::string opath = Join(path, "overrides");
      if (!it->is_array()) {
        Error(file, opath, "expected an array of overrides");
        return nullptr;
      }
      // Overrides apply in array order and each sees the result of those before it. If the first
      // renames "Panel" to "Menu", a later one must reach the label as "Menu/Label".
      for (size_t i = 0; i < it->size(); ++i) ApplyOverride((*it)[i], *node, file, Join(opath, i), pending);
    }
    if (!AddChildren(j, *node, file, path, pending)) return nullptr;
    return node;
  }

  // {"path": "Panel/Label", "name", "tag", "layer", "active", "transform",
  //  "components": [{"type": "Text", "index": 0, "fields": {...}}], "children": [...]}
  void ApplyOverride(const json& j, PlanNode& root, const std::string& file, const std::string& path,
                     std::vector<PendingRef>& pending) {
    if (!j.is_object()) {
      Error(file, path, "expected an override object");
      return;
    }
    if (!CheckKeys(j, {"path", "name", "tag", "layer", "active", "transform", "components", "children"}, file, path)) {
      return;
    }
    std::string target;
    if (auto it = j.find("path"); it != j.end()) {
      if (!it->is_string()) {
        Error(file, Join(path, "path"), "expected a path below the template's root (\"\" for the root)");
        return;
      }
      target = it->get<std::string>();
    }
    // An empty or absent path means the root itself. Unlike a reference path, this one leaves out
    // the root's name: "Panel/Label" starts at the root's child Panel.
    PlanNode* node = &root;
    if (!target.empty()) {
      for (std::string_view part : SplitPath(target)) {
        PlanNode* next = nullptr;
        for (const auto& child : node->children) {
          if (child->name == part) {
            next = child.get();
            break;
          }
        }
        if (next == nullptr) {
          Error(file, Join(path, "path"), "no object '" + target + "' in the template");
          return;
        }
        node = next;
      }
    }
    if (!ReadHeader(j, *node, file, path)) return;
    if (auto it = j.find("components"); it != j.end()) {
      const std::string cpath = Join(path, "components");
      if (!it->is_array()) {
        Error(file, cpath, "expected an array of component overrides");
        return;
      }
      for (size_t i = 0; i < it->size(); ++i) OverrideComponent((*it)[i], *node, target, file, Join(cpath, i), pending);
    }
    // The result can be ignored, since a failure has already been recorded as an error and that
    // refuses the whole tree.
    AddChildren(j, *node, file, path, pending);
  }

  void OverrideComponent(const json& j, PlanNode& node, const std::string& target, const std::string& file,
                         const std::string& path, std::vector<PendingRef>& pending) {
    if (!j.is_object() || !CheckKeys(j, {"type", "index", "enabled", "fields"}, file, path)) {
      if (!j.is_object()) Error(file, path, "expected a component override");
      return;
    }
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
      Error(file, Join(path, "type"), "a component override names the component's type");
      return;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const auto* info = TypeRegistry::Instance().FindType(typeName);
    if (!info || !info->castObject) {
      Error(file, Join(path, "type"), "unknown component type '" + typeName + "'");
      return;
    }
    // Counts only components that pass the cast to the named type. For Text, Image, Text and index
    // 1, the first Text lowers the count to 0, Image is skipped without counting, and the second
    // Text is the match. An absent index means the first match.
    int64_t index = 0;
    if (auto it = j.find("index"); it != j.end()) {
      if (!it->is_number_integer() || it->get<int64_t>() < 0) {
        Error(file, Join(path, "index"), "expected the component's index among those of its type");
        return;
      }
      index = it->get<int64_t>();
    }
    PlanComponent* found = nullptr;
    for (auto& c : node.components) {
      if (info->castObject(c.component.get()) && index-- == 0) {
        found = &c;
        break;
      }
    }
    if (found == nullptr) {
      Error(file, Join(path, "type"), "no '" + typeName + "' component at '" + target + "' to override");
      return;
    }
    if (auto it = j.find("enabled"); it != j.end()) {
      if (!it->is_boolean() || !dynamic_cast<Behaviour*>(found->component.get())) {
        Error(file, Join(path, "enabled"), "expected a boolean for a component that can be disabled");
        return;
      }
      found->enabled = it->get<bool>();
    }
    if (auto it = j.find("fields"); it != j.end()) {
      JsonFieldReader reader(*it, file, Join(path, "fields"));
      // The component already carries the template's values, and the fields given here are read on
      // top of them.
      reader.set_overlay(true);
      reader.Read(*found->component);
      Take(reader);
      // These wait for the including file's Resolve, which runs after the template's own. Their
      // entries therefore come later in `refs`, and Create lets them replace the template's
      // reference in the same field.
      for (auto& p : reader.pendingRefs()) {
        p.jsonPath = file + ": " + p.jsonPath;
        pending.push_back(std::move(p));
      }
    }
  }

  // Returns false only if "children" is present but is no array. A child that cannot be read is
  // left out and still gives true, with its error recorded.
  bool AddChildren(const json& j, PlanNode& node, const std::string& file, const std::string& path,
                   std::vector<PendingRef>& pending) {
    auto it = j.find("children");
    if (it == j.end()) return true;
    const std::string cpath = Join(path, "children");
    if (!it->is_array()) {
      Error(file, cpath, "expected an array of objects");
      return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      if (auto child = ReadObject((*it)[i], file, Join(cpath, i), pending)) node.children.push_back(std::move(child));
    }
    return true;
  }

  // The object's own settings, without its components and children.
  static void CopyHeader(const PlanNode& from, PlanNode& to) {
    to.name = from.name;
    to.tag = from.tag;
    to.layer = from.layer;
    to.active = from.active;
    to.position = from.position;
    to.rotation = from.rotation;
    to.euler = from.euler;
    to.scale = from.scale;
  }

  const std::vector<Object*>* externals_;
  const std::vector<AssetExternal>* assetExternals_;
  struct DepthLevel {
    size_t& depth;
    explicit DepthLevel(size_t& d) : depth(d) { ++depth; }
    ~DepthLevel() { --depth; }
  };
  size_t objectDepth_ = 0;
};

}  // namespace

// The references hold raw pointers into the nodes and their components, so both lists must live
// and move together.
struct PreparedTree::Impl {
  std::vector<std::unique_ptr<PlanNode>> roots;
  std::vector<PlanRef> refs;
  bool created = false;
};

namespace {

// Warnings are logged even if the load fails. With any error the result is null and the plan is
// freed with its components, so a tree is created whole or not at all.
std::unique_ptr<PreparedTree> Finish(Builder& builder, std::vector<std::unique_ptr<PlanNode>> roots) {
  for (const auto& w : builder.warnings) Debug::LogWarning(w);
  if (!builder.errors.empty()) {
    for (const auto& e : builder.errors) Debug::LogError(e);
    return nullptr;
  }
  auto impl = std::make_unique<PreparedTree::Impl>();
  impl->roots = std::move(roots);
  impl->refs = std::move(builder.refs);
  return std::make_unique<PreparedTree>(std::move(impl));
}

GameObject* CreateNode(PlanNode& node, GameObject* parent) {
  GameObject* go = GameObject::Create(node.name, parent);
  node.created = go;
  // Set before the components are added, so they join an object that is already inactive.
  if (!node.active) go->SetActive(false);
  go->SetTag(node.tag);
  go->SetLayer(node.layer);
  // This empties the plan's component pointers, so a plan can be turned into objects only once.
  // The raw pointers in PlanRef are used after this move.
  for (auto& pc : node.components) {
    Component* c = go->AddComponent(std::move(pc.component));
    if (pc.enabled) {
      if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(*pc.enabled);
    }
  }
  // After the components: one of them may have replaced the Transform.
  Transform* t = go->transform();
  if (node.position) t->SetLocalPosition(*node.position);
  if (node.rotation) t->SetLocalRotation(*node.rotation);
  if (node.euler) t->SetLocalEulerAngles(*node.euler);
  if (node.scale) t->SetLocalScale(*node.scale);
  // The parent exists before its children, which are created under it in document order.
  for (auto& child : node.children) CreateNode(*child, go);
  return go;
}

bool IsInTree(const GameObject* go, const GameObject& root) {
  return go && go->transform()->IsChildOf(root.transform());
}

// Builds the kind of path Resolve reads, with the root's name first: Handle under Panel under the
// root Door gives "Door/Panel/Handle", and the root itself gives "Door".
std::string PathFrom(const GameObject& root, const GameObject& go) {
  // `go` lies in root's tree.
  std::string path = go.name();
  for (const Transform* t = go.transform(); t != root.transform() && t->parent();) {
    t = t->parent();
    path = t->gameObject()->name() + "/" + path;
  }
  return path;
}

json WriteTransform(const Transform& t) {
  Vector3 position = t.localPosition();
  Quaternion rotation = t.localRotation();
  Vector3 scale = t.localScale();
  TransformSpec spec{position, rotation, {}, scale};
  JsonFieldWriter writer;
  json out = writer.Write(spec);
  // The reader refuses a transform with both "rotation" and "euler", so only the rotation is kept.
  out.erase("euler");
  return out;
}

// One writer for the whole tree: what it turns references and assets into is the tree's, not an object's.
JsonFieldWriter TreeWriter(const GameObject& root, std::vector<Object*>& externals,
                           std::vector<AssetExternal>* assetExternals) {
  // The lambdas refer to `root` and the two lists without copying them, so all of these must
  // outlive the writer. A target inside the tree becomes a path, so that a copy points at its own
  // objects; anything else is listed as external.
  return JsonFieldWriter([&root, &externals](Object* target, const RefSlot&) -> json {
    const GameObject* owner = dynamic_cast<GameObject*>(target);
    auto* component = dynamic_cast<Component*>(target);
    if (component) owner = component->gameObject();
    if (IsInTree(owner, root)) {
      json ref = json::object();
      ref["ref"] = PathFrom(root, *owner);
      if (component) {
        std::string name = TypeRegistry::Instance().NameOf(typeid(*component));
        if (!name.empty()) ref["component"] = name;
      }
      return ref;
    }
    // The number written is the target's position in the list: the first external is 0, the next
    // 1. A target met twice gets two entries.
    externals.push_back(target);
    return json{{"external", externals.size() - 1}};
  }, assetExternals == nullptr ? JsonFieldWriter::AssetWriter() : [assetExternals](const AssetSlot& slot, std::shared_ptr<void> value) -> json {
    assetExternals->push_back(AssetExternal{slot.kind, std::move(value)});
    return json{{"externalAsset", assetExternals->size() - 1}};
  });
}

json WriteObject(const GameObject& go, const GameObject& root, JsonFieldWriter& writer) {
  auto& registry = TypeRegistry::Instance();
  json out = json::object();
  out["name"] = go.name();
  // Tag, layer and active state are written only where they differ from the defaults of PlanNode,
  // which supply them again on reading.
  if (go.tag() != GameObject::kUntagged) out["tag"] = go.tag();
  if (go.layer() != 0) out["layer"] = go.layer();
  if (!go.activeSelf()) out["active"] = false;
  out["transform"] = WriteTransform(*go.transform());

  json components = json::array();
  for (const auto& c : go.components()) {
    Component* component = c.get();
    // Objects already asked to be destroyed are left out of the copy, though they still exist
    // until the end of the frame; the children below follow the same rule.
    if (component->IsDestroyPending()) continue;
    const bool isTransform = component == go.transform();
    // Only an exact Transform is skipped. A type derived from it is also listed as a component, so
    // that reading creates it and CreateNode then sets the transform values on it.
    if (isTransform && typeid(*component) == typeid(Transform)) continue;  // written above
    const std::string type = registry.NameOf(typeid(*component));
    if (type.empty()) {
      Debug::LogError("copy of '" + root.name() + "': component " + typeid(*component).name() + " on '" + go.name() +
                      "' is not registered and is left out");
      continue;
    }
    // Built member by member: a brace list is copied element by element and inspected for its shape.
    json entry = json::object();
    entry["type"] = type;
    if (auto* b = dynamic_cast<Behaviour*>(component); b && !b->enabled()) entry["enabled"] = false;
    json fields = json::object();
    writer.WriteFieldsInto(*component, fields);
    if (!fields.empty()) entry["fields"] = std::move(fields);
    components.push_back(std::move(entry));
  }
  if (!components.empty()) out["components"] = std::move(components);

  json children = json::array();
  for (Transform* child : go.transform()->children()) {
    if (child->gameObject()->IsDestroyPending()) continue;
    children.push_back(WriteObject(*child->gameObject(), root, writer));
  }
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

}  // namespace

PreparedTree::PreparedTree(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, because the owning pointer needs that to delete it.
PreparedTree::~PreparedTree() = default;

// Everything that must survive between two calls of Step, including the references, which are
// resolved only when all roots are known.
struct ScenePreparation::Impl {
  // An object to read: its document, path, the node it hangs under (none: a
  // root) and its depth.
  struct Task {
    const json* doc;
    std::string path;
    PlanNode* parent;
    size_t depth;
  };
  explicit Impl(std::string f) : builder(nullptr), file(std::move(f)) {}
  Builder builder;
  std::string file;
  std::vector<std::unique_ptr<PlanNode>> roots;
  std::vector<PendingRef> pending;
  std::vector<Task> tasks;  // a stack: the next object to read is last
  bool finished = false;
};

namespace {
// Gives 1 for a plain object just read, whose children are still waiting as tasks, and the size of
// the whole subtree for a nested template.
size_t CountNodes(const PlanNode& node) {
  size_t n = 1;
  for (const auto& child : node.children) n += CountNodes(*child);
  return n;
}
}  // namespace

// Tasks point into `doc`, so it must stay alive and unchanged until the last object is read.
// Errors found here are only recorded; Finish reports them and returns null.
ScenePreparation::ScenePreparation(const json& doc, std::string file)
    : impl_(std::make_unique<Impl>(std::move(file))) {
  Impl& p = *impl_;
  if (!doc.is_object()) {
    p.builder.Error(p.file, "", "a scene is an object with \"roots\"");
    return;
  }
  for (const auto& [key, value] : doc.items()) {
    if (key != "roots") p.builder.Error(p.file, Join("", key), "unknown member '" + key + "'");
  }
  auto it = doc.find("roots");
  if (it == doc.end() || !it->is_array()) {
    p.builder.Error(p.file, "/roots", "expected an array of objects");
    return;
  }
  // Pushed backwards because the last task is read first. With roots A and B, and C and D under A,
  // the order of reading is A, C, D, B.
  for (size_t i = it->size(); i-- > 0;) p.tasks.push_back({&(*it)[i], Join("/roots", i), nullptr, 0});
}

ScenePreparation::~ScenePreparation() = default;

// Returns true when nothing is left to read. At least one object is read per call, even for 0. The
// budget is checked between tasks, and a nested template is read whole: with a budget of 10 and 8
// read, a template of 6 objects brings the count to 14 before the loop stops.
bool ScenePreparation::Step(size_t objects) {
  Impl& p = *impl_;
  size_t read = 0;
  // Depth first, in file order: the same order of reading (and of messages)
  // as reading the tree in one go.
  while (!p.tasks.empty() && (read == 0 || read < objects)) {
    Impl::Task task = std::move(p.tasks.back());
    p.tasks.pop_back();
    p.builder.set_objectDepth(task.depth);
    std::vector<Builder::ChildJson> children;
    auto node = p.builder.ReadShallow(*task.doc, p.file, task.path, p.pending, children);
    if (!node) {
      // A refused object counts as one, and its children are never queued.
      ++read;
      continue;
    }
    read += CountNodes(*node);
    PlanNode* raw = node.get();
    if (task.parent) task.parent->children.push_back(std::move(node));
    else p.roots.push_back(std::move(node));
    for (size_t i = children.size(); i-- > 0;) {
      p.tasks.push_back({children[i].doc, std::move(children[i].path), raw, task.depth + 1});
    }
  }
  return p.tasks.empty();
}

std::unique_ptr<PreparedTree> ScenePreparation::Finish() {
  Impl& p = *impl_;
  // Reads whatever earlier steps left over, so Finish may be called without any call to Step.
  while (!Step(SIZE_MAX)) {
  }
  if (p.finished) {
    Debug::LogError(p.file + ": a scene preparation was finished twice");
    return nullptr;
  }
  p.finished = true;
  // A scene's references may start at any root, so the scope is built only after the last one has
  // been read.
  std::vector<std::pair<std::string, PlanNode*>> scope;
  for (const auto& r : p.roots) scope.emplace_back(r->name, r.get());
  p.builder.Resolve(p.pending, scope, p.file);
  // Qualified because the member function of the same name hides the free one here.
  return ::engine::Finish(p.builder, std::move(p.roots));
}

std::unique_ptr<PreparedTree> ObjectLoader::PrepareScene(const json& doc, const std::string& file) {
  ScenePreparation preparation(doc, file);
  return preparation.Finish();
}

std::unique_ptr<PreparedTree> ObjectLoader::PrepareObject(const json& doc, const std::string& file, bool cloneName,
                                                          const std::vector<Object*>* externals,
                                                          const std::vector<AssetExternal>* assetExternals) {
  Builder builder(externals, assetExternals);
  std::vector<PendingRef> pending;
  auto node = builder.ReadObject(doc, file, "", pending);
  std::vector<std::unique_ptr<PlanNode>> roots;
  if (node) {
    builder.Resolve(pending, {{node->name, node.get()}}, file);
    // Renamed only after resolving, since references inside the document start with the name as
    // written, not with "(Clone)" added.
    if (cloneName) node->name += "(Clone)";
    roots.push_back(std::move(node));
  }
  return Finish(builder, std::move(roots));
}

std::unique_ptr<PreparedTree> ObjectLoader::PrepareTemplate(const std::string& name, const json& doc,
                                                            const std::string& file) {
  Builder builder(nullptr);
  // The template counts as open from the start, so a nested use of its own name is refused as a
  // cycle.
  builder.templateStack.push_back(name);
  std::vector<PendingRef> pending;
  auto node = builder.ReadObject(doc, file, "", pending);
  std::vector<std::unique_ptr<PlanNode>> roots;
  if (node) {
    builder.Resolve(pending, {{node->name, node.get()}}, file);
    node->name += "(Clone)";
    roots.push_back(std::move(node));
  }
  return Finish(builder, std::move(roots));
}

std::vector<GameObject*> ObjectLoader::Create(PreparedTree& tree, GameObject* parent,
                                              std::optional<int32_t> sceneHandle) {
  auto& impl = tree.impl();
  std::vector<GameObject*> created;
  if (impl.created) {
    Debug::LogError("a prepared object tree was created twice");
    return created;
  }
  // Set before anything is built, because the components are moved out of the plan and a second
  // run would find none.
  impl.created = true;
  // Lives to the end of the function, so its scope covers the creation of all roots and the
  // assignment of references.
  ActivationBatch batch;
  for (auto& root : impl.roots) {
    GameObject* go = CreateNode(*root, parent);
    if (!parent && sceneHandle) go->SetSceneHandle(*sceneHandle);
    created.push_back(go);
  }
  // Runs after all roots are created, since a reference may point to an object that comes later in
  // the document or under another root.
  for (auto& ref : impl.refs) {
    Object* target = ref.node->created;
    if (ref.component) {
      target = ref.component;
    } else if (ref.transform) {
      // Asked for only now because a listed component may have replaced the object's first
      // Transform.
      target = ref.node->created->transform();
      if (!ref.slot.accepts(target)) {
        // Checked as far as possible before creation; the field stays empty.
        Debug::LogError(ref.where + ": the referenced object has no component of the field's type");
        continue;
      }
    }
    ref.slot.assign(ref.slot.ref, target);
  }
  return created;
}

// Appends to `externals` without clearing it, and the numbers in the document are positions in
// that list. To read the result back, PrepareObject needs the same lists in the same order.
json ObjectLoader::Write(const GameObject& root, std::vector<Object*>& externals,
                         std::vector<AssetExternal>* assetExternals) {
  JsonFieldWriter writer = TreeWriter(root, externals, assetExternals);
  return WriteObject(root, root, writer);
}

}  // namespace engine
