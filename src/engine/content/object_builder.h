// Builds the dormant objects of a template or a scene from their XML. When it throws, nothing of them is left.
#pragma once

#include <functional>
#include <memory>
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

// What building a scene or a template did to its objects, in order, so that it can be done again without asking the
// XML. It holds only while the templates that the addresses name and the classes stay the same.
struct SceneRecipe;

// With a recipe, these build from it instead of the XML; with an empty one, they fill it in when the build succeeds.
Handle<SceneObject> BuildTemplate(const TemplateSource& source, const TemplateFinder& findTemplate,
                                  std::shared_ptr<const SceneRecipe>* recipe = nullptr);
std::vector<Handle<SceneObject>> BuildScene(const XmlElement& scene, const TemplateFinder& findTemplate,
                                            std::shared_ptr<const SceneRecipe>* recipe = nullptr);

}  // namespace tilehaven::engine
