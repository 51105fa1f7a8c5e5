#include "standin/link/quick_deflate.h"

#include <gtest/gtest.h>

#include <string>

#include "model/codec/codec_util.h"
#include "platform/random.h"
#include "support/log_watch.h"

namespace tilehaven::test {
namespace {

using model::CodecUtil;

std::string RandomBytes(platform::Random& random, size_t size) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random.Int(0, 256));
  return bytes;
}

// Copies of earlier runs of every length the format has, from every distance it allows, among fresh bytes.
std::string Repeats(platform::Random& random, size_t size) {
  std::string text = RandomBytes(random, 300);
  while (text.size() < size) {
    const auto length = static_cast<size_t>(random.Int(1, 300));
    const auto back = static_cast<size_t>(random.Int64(1, static_cast<int64_t>(std::min<size_t>(text.size(), 40'000))));
    if (random.Chance(0.2)) {
      text += RandomBytes(random, length);
    } else {
      // One byte at a time, so that a run may overlap what it copies.
      for (size_t i = 0; i < length; ++i) text += text[text.size() - back];
    }
  }
  return text;
}

TEST(StandinQuickDeflate, EveryTextInflatesBackAsZlibReadsIt) {
  platform::SeededRandom random(7);
  const std::string noise = RandomBytes(random, 40'000);
  std::string json;
  for (int i = 0; json.size() < 120'000; ++i)
    json += R"({"tileId":)" + std::to_string(i % 144) + R"(,"state":"HAND"},)";
  const struct {
    std::string_view name;
    std::string text;
    bool shrinks;
  } cases[] = {
      {"empty", "", false},
      {"one byte", "x", false},
      {"shorter than a repeat", "aaa", false},
      {"one byte many times", std::string(70'000, 'a'), true},
      {"every byte value", RandomBytes(random, 5'000), false},
      {"noise again, from farther than the window", noise + noise, false},
      {"runs from every distance", Repeats(random, 200'000), true},
      {"a match's description", json, true},
  };
  for (const auto& [name, text, shrinks] : cases) {
    SCOPED_TRACE(name);
    const std::string stream = standin::QuickDeflate(text);
    const std::optional<model::Bytes> inflated = CodecUtil::Decompress(model::Bytes(stream.begin(), stream.end()));
    ASSERT_TRUE(inflated);
    EXPECT_EQ(model::AsText(*inflated), text);
    EXPECT_EQ(CodecUtil::DecompressAsString(standin::QuickCompressedText(text)), text);
    if (shrinks) EXPECT_LT(stream.size(), text.size() / 2);
    // At most nine bits a byte, whatever the text.
    EXPECT_LE(stream.size(), 2 + text.size() * 9 / 8 + 3 + 4);
  }
  // A failed inflate would be logged.
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
}  // namespace tilehaven::test
