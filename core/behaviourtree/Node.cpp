/*
 * Supplies what all nodes share: names, a layout rectangle with minimum sizes, a text form and the
 * visited fields. Names and rectangles are corrected when they are read as well as when they are
 * set, because field visiting reaches the raw members directly.
 */
#include "core/behaviourtree/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeindex>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::Node, engine::Behaviour);

ENGINE_REGISTRATION {
  using Quillon::BehaviourTree::NodeStatus;
  engine::TypeRegistry::Instance().RegisterEnum<NodeStatus>(
      "BehaviourTree.NodeStatus", {{"Unstarted", NodeStatus::Unstarted},
                                   {"Running", NodeStatus::Running},
                                   {"Fail", NodeStatus::Fail},
                                   {"Success", NodeStatus::Success},
                                   {"Finished", NodeStatus::Finished}});
}

namespace Quillon::BehaviourTree {

// Success and Finished are both 3, so the number cannot tell them apart; Node_test expects
// "Success" for either.
std::string ToString(NodeStatus status) { return engine::TypeRegistry::Instance().EnumName(status); }

std::string Node::ClassName() const {
  // typeid on *this gives the most derived class, so a node type needs no override to report its
  // own name. An unregistered type falls through to its demangled name.
  std::string name = engine::TypeRegistry::Instance().NameOf(std::type_index(typeid(*this)));
  if (!name.empty()) return name;
  int state = 0;
  char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &state);
  std::string full = state == 0 && demangled ? demangled : typeid(*this).name();
  // The demangler allocates its buffer with malloc, so it is released here, after the text has
  // been copied; freeing null is harmless.
  std::free(demangled);
  return engine::registry_detail::ShortName(full);
}

const std::string& Node::NodeName() {
  if (nodeName.empty()) nodeName = ClassName();
  return nodeName;
}

void Node::SetNodeName(std::string name) { nodeName = name.empty() ? ClassName() : std::move(name); }

engine::Rect Node::Rect() {
  // The argument refers to the member being assigned, which works because the new rectangle is
  // complete before the assignment. A 0 by 0 rectangle becomes 250 by 100 and stays so.
  SetRect(rect);
  return rect;
}

void Node::SetRect(const engine::Rect& value) {
  rect = engine::Rect(value.x, value.y, std::max(value.width, minWidth), std::max(value.height, minHeight));
}

std::string Node::ToString() {
  // The qualified name is needed because the member ToString hides the free function.
  return "(name:" + NodeName() + ", id:" + std::to_string(id) + ", status:" + Quillon::BehaviourTree::ToString(status) +
         ")";
}

void Node::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("id", id);
  visitor.Field("rect", rect);
  visitor.Field("nodeColor", nodeColor);
  visitor.Field("nodeName", nodeName);
}

}  // namespace Quillon::BehaviourTree
