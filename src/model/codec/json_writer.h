// Writes values as compact JSON by walking their field tables. Callers use JsonUtil.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/type_info.h"

namespace tilehaven::model {

class JsonWriter {
 public:
  // A record met inside another, for which this gives a text, is written as that text.
  using Known = std::function<const std::string*(const ClassInfo& type, const void* record)>;

  explicit JsonWriter(bool maskSecrets, const Known* known = nullptr) : maskSecrets(maskSecrets), known(known) {}

  void Write(const Type& type, const void* value);
  // Given a tag name, that member goes first and holds the name of the class.
  void WriteRecord(const ClassInfo& type, const void* record, std::string_view tagName = {});

  std::string Take() { return std::move(json); }

 private:
  // A field's name as it is written, and whether a log masks it, worked out once a thread for each class.
  struct NamePlan {
    std::string name;
    std::string quoted;
    bool isSecret = false;
  };

  const NamePlan& PlanOf(std::vector<NamePlan>& plan, size_t index, std::string_view name);
  void WriteField(const Field& field, const NamePlan& name, const void* record);
  void WriteList(const ListType& type, const void* list);
  void WriteMap(const MapType& type, const void* map);
  void WriteName(std::string_view name);
  void WriteString(std::string_view text);
  template <class Number>
  void WriteNumber(const void* value);
  // Every element and member ends with a comma, and the closing bracket takes the place of the last one.
  void Close(char bracket);

  bool maskSecrets;
  const Known* known;
  std::string json;
};

}  // namespace tilehaven::model
