#pragma once
// Flags that a template's root components set in its data, read without
// creating the template ("initializeOnStart" of the dynamic elements).

#include <string_view>

namespace engine {

class Template;

// Whether a component of the template's root has the boolean field `field` set.
bool TemplateRootHasFlag(const Template& t, std::string_view field);

}  // namespace engine
