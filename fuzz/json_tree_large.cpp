// Texts past 5 MB, as large as a hostile reply can be: they give a tree or an Error, and a tree keeps to the cap on
// values. An input is a head, a 0x01 byte and a unit, and stands for the head followed by the unit repeated past 5 MB
// (without the 0x01 it is all unit).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/json_tree/json.h"

using namespace tilehaven;
using namespace tilehaven::model::NimbraJSON;

namespace {

constexpr size_t REPEATED_SIZE = 5'500'000;

std::string TextOf(std::string_view input) {
  const size_t split = input.find('\x01');
  const std::string_view head = split == std::string_view::npos ? "" : input.substr(0, split);
  const std::string_view unit = split == std::string_view::npos ? input : input.substr(split + 1);
  std::string text(head);
  if (unit.empty()) return text;
  text.reserve(REPEATED_SIZE + unit.size());
  while (text.size() < REPEATED_SIZE) text += unit;
  return text;
}

size_t Values(const JSONNode& node) {
  size_t values = 1;
  for (int i = 0; i < node.Count(); ++i) {
    if (const Shared<JSONNode> child = node.At(i)) values += Values(*child);
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = TextOf(std::string_view(reinterpret_cast<const char*>(data), size));
  Shared<JSONNode> root;
  try {
    root = size % 2 == 0 ? JSON::Parse(text) : JSON::Parse<JSONNode>(text);
  } catch (const Error&) {
    return 0;
  }
  if (root && Values(*root) > JSON::MAX_VALUES) std::abort();
  return 0;
}
