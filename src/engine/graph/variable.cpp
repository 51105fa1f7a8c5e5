/*
 * Converts between text and the values of graph variables by visiting the alternative that a Value
 * holds. Parsing assigns within that alternative, so a variable's type never changes.
 */
#include "engine/graph/variable.h"

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "engine/content/catalog.h"
#include "engine/scene/world.h"

namespace tilehaven::engine {
namespace {

// Plain overloads win over the template, which takes the types that ParseAs reads.
struct Parser {
  template <class T>
  void operator()(T& value) const {
    value = ParseAs<T>(text);
  }
  void operator()(EnumValue& value) const { value.name = text; }
  void operator()(ObjectValue& value) const { value = text.empty() ? nullptr : PerRun<Catalog>().LoadNow<Asset>(text); }
  void operator()(Handle<SceneObject>& value) const {
    value = text == "." ? owner : nullptr;
    // Ends here without an owner, for the owner itself and for empty text. Otherwise the scene is
    // searched before the catalog, so an object there hides a template of the same address.
    if (!owner || value || text.empty()) return;
    value = World::Current().Find(text, Inactive::Include);
    if (!value) value = PerRun<Catalog>().LoadNow<SceneObject>(text);
  }
  template <class T>
  void operator()(std::vector<T>& list) const {
    list.clear();
    // "3, 5" gives 3 and 5, each parsed by the overload for the element's type.
    for (const std::string& item : Split(text, ',', EmptyPieces::Drop)) Parser{Trim(item), owner}(list.emplace_back());
  }

  std::string_view text;
  Handle<SceneObject> owner;
};

}  // namespace

void ParseInto(Value& value, std::string_view text, Handle<SceneObject> owner) {
  std::visit(Parser{text, owner}, value);
}

std::string TextOf(const Value& value) {
  return std::visit(
      []<class T>(const T& held) -> std::string {
        if constexpr (std::is_same_v<T, EnumValue>) {
          return held.name;
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
          return ToText(held);
        } else {
          throw FormatError("a variable of this type has no text");
        }
      },
      value);
}

}  // namespace tilehaven::engine
