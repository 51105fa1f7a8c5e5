// A self-contained MD5 that remembers its last input and digest. Main thread only.
//
// It takes the low byte of each UTF-16 unit of a text and writes upper case, so it is not the digest that the server
// expects: that one is CodecUtil::Md5.
#pragma once

#include <string>
#include <string_view>

namespace tilehaven::model {

class HashAlgorithm {
 public:
  static HashAlgorithm& Instance();

  // 32 hexadecimal digits.
  std::string Compute(std::string_view text);
  // The case of the digest does not matter.
  bool Check(std::string_view text, std::string_view digest);

  const std::string& LastInput() const { return lastInput; }
  const std::string& LastDigest() const { return lastDigest; }

 private:
  std::string lastInput;
  std::string lastDigest;
};

}  // namespace tilehaven::model
