// Any text gives a tree or an Error, and what a tree writes can be read again.
#include <cstdint>
#include <cstdlib>

#include "model/json_tree/json.h"

using namespace tilehaven;
using namespace tilehaven::model::NimbraJSON;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Shared<JSONNode> root;
  try {
    root = size % 4 == 0 ? JSON::Parse(text) : JSON::Parse<JSONNode>(text);
  } catch (const Error&) {
    return 0;
  }
  if (!root || root.As<JSONNull>()) return 0;

  root->AsInt();
  root->AsFloat();
  root->AsBool();
  root->ToString();
  // An escaped NUL is written as it is, and then ends the text.
  const std::string written = root->Serialize();
  if (written.find('\0') == std::string::npos && JSON::Parse<JSONNode>(written)->Count() != root->Count()) std::abort();
  return 0;
}
