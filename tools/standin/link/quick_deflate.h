// The stand-in's fastest zlib stream, for its own large messages in process.
#pragma once

#include <string>
#include <string_view>

namespace tilehaven::standin {

// A zlib stream of `text` in one block of the format's fixed codes, each repeat found by a single look: larger than
// zlib's fastest level makes, for a fraction of its work. Any inflater reads it as it reads zlib's.
std::string QuickDeflate(std::string_view text);

// The same stream as a JSON string of Base64, its two quotes included, as the compressed text form holds it.
std::string QuickCompressedText(std::string_view text);

}  // namespace tilehaven::standin
