// The bytes of a file, shared and never changed once read, so that a font or a piece of music read for one scene and
// then for the next is held once.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tilehaven::platform {

class SharedBytes {
 public:
  SharedBytes() = default;
  explicit SharedBytes(std::string bytes) {
    const auto text = std::make_shared<const std::string>(std::move(bytes));
    view = *text;
    owner = text;
  }
  // Room that a read has filled; `size` of it are the bytes.
  SharedBytes(std::shared_ptr<const char[]> room, size_t size) : view(room.get(), size), owner(std::move(room)) {}

  std::string_view View() const { return view; }
  const char* Data() const { return view.data(); }
  size_t Size() const { return view.size(); }
  // Whether the two are one buffer, and so the same bytes.
  bool IsSameAs(const SharedBytes& other) const { return Data() == other.Data() && Size() == other.Size(); }

 private:
  std::string_view view;
  std::shared_ptr<const void> owner;
};

}  // namespace tilehaven::platform
