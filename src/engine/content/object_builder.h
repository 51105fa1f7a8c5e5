// Builds the dormant objects of a template or a scene from their XML. When it throws, nothing of them is left.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/xml_element.h"
#include "engine/scene/scene_object.h"

namespace tilehaven::engine {

struct TemplateSource {
  XmlElement element;
  // For a root that names itself no other way.
  std::string name;
};

// Throws for an address that is no template's.
using TemplateFinder = std::function<TemplateSource(std::string_view address)>;

Handle<SceneObject> BuildTemplate(const TemplateSource& source, const TemplateFinder& findTemplate);
std::vector<Handle<SceneObject>> BuildScene(const XmlElement& scene, const TemplateFinder& findTemplate);

}  // namespace tilehaven::engine
