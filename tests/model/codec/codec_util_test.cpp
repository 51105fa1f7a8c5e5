#include "model/codec/codec_util.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"
#include "model/codec/hash_algorithm.h"
#include "support/log_watch.h"

namespace tilehaven::model {
namespace {

TEST(CodecUtil, DigestsMatchThePublishedVectors) {
  EXPECT_EQ(CodecUtil::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(CodecUtil::Sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(CodecUtil::Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(HashAlgorithm, IsMd5OfTheLowBytesInUpperCase) {
  HashAlgorithm md5;
  for (const size_t length : {0, 1, 55, 56, 64, 200}) {
    const std::string text(length, 'x');
    EXPECT_EQ(md5.Compute(text), ToUpper(CodecUtil::Md5(text))) << length;
  }
  EXPECT_TRUE(md5.Check("\u9EBB\U0001F004", CodecUtil::Md5("\xBB\x3C\x04")));
  EXPECT_FALSE(md5.Check("abd", CodecUtil::Md5("abc")));
}

TEST(CodecUtil, Base64IsStandardAndStrict) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xFB\xFF\xFE", "+//+"},
  };
  for (const auto& [text, base64] : vectors) {
    EXPECT_EQ(CodecUtil::Base64Encode(text), base64);
    EXPECT_EQ(CodecUtil::Base64Decode(base64), text);
  }
  std::string everyByte;
  for (int i = 0; i < 256 * 3; ++i) everyByte += static_cast<char>(i * 37 % 256);
  for (const size_t length : {size_t{254}, size_t{255}, size_t{256}, everyByte.size()}) {
    const std::string text = everyByte.substr(0, length);
    EXPECT_EQ(CodecUtil::Base64Decode(CodecUtil::Base64Encode(text)), text) << length;
  }
  EXPECT_EQ(CodecUtil::Base64Decode("Zm9v\r\nZg== "), "foof");
  for (const char* broken : {"Zg", "Zg=", "Z===", "====", "Zg==Zg==", "Zm-v", "Zm9v----", "Zm9\xFF"}) {
    EXPECT_THROW(CodecUtil::Base64Decode(broken), FormatError) << broken;
  }
}

// Long texts are written and read sixteen digits at a time: every digit in every place of such a block must stand
// for its six bits, every other byte there must be refused, and the blocks must join the groups done one at a time.
TEST(CodecUtil, LongBase64IsWrittenAndReadAsTheTablesDoIt) {
  constexpr std::string_view DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string base64;
  for (size_t i = 0; i < 64 * 16; ++i) base64 += DIGITS[(i + i / 16) % 64];
  std::string expected;
  uint32_t bits = 0;
  for (size_t i = 0; i < base64.size(); ++i) {
    bits = bits << 6 | static_cast<uint32_t>(DIGITS.find(base64[i]));
    if (i % 4 == 3) expected += {static_cast<char>(bits >> 16), static_cast<char>(bits >> 8), static_cast<char>(bits)};
  }
  EXPECT_EQ(CodecUtil::Base64Decode(base64), expected);
  EXPECT_EQ(CodecUtil::Base64Encode(expected), base64);
  for (size_t length = 0; length <= 200; ++length) {
    const std::string text = expected.substr(length % 7, length);
    EXPECT_EQ(CodecUtil::Base64Decode(CodecUtil::Base64Encode(text)), text) << length;
  }
  for (int byte = 0; byte < 256; ++byte) {
    if (DIGITS.find(static_cast<char>(byte)) != std::string_view::npos) continue;
    // A blank is dropped, and what is left is then not whole groups.
    for (const size_t place : {0, 5, 15, 16, 31, 200, 1000, 1019}) {
      std::string broken = base64;
      broken[place] = static_cast<char>(byte);
      EXPECT_THROW(CodecUtil::Base64Decode(broken), FormatError) << byte << " at " << place;
    }
  }
}

TEST(CodecUtil, TheCompressedTextIsAJsonString) {
  const std::string data = CodecUtil::CompressAsString("hi").value();
  EXPECT_EQ(data, R"("eJzLyAQAATsA0g==")");
  EXPECT_EQ(CodecUtil::DecompressAsString(Replace(data, "=", "\\u003d")), "hi");
  EXPECT_THROW(CodecUtil::DecompressAsString(Replace(data, "\"", "")), FormatError);
  EXPECT_FALSE(CodecUtil::DecompressAsString("null"));
  EXPECT_TRUE(test::LogLines().empty());
}

TEST(CodecUtil, EveryLevelInflatesToTheSameText) {
  std::string text;
  for (int i = 0; i < 2'000; ++i) text += Format(R"({{"tileID":{0},"tileState":"REGULAR"}},)", i % 144);
  for (int level = 0; level <= 9; ++level) {
    EXPECT_EQ(CodecUtil::DecompressAsString(CodecUtil::CompressAsString(text, level).value()), text) << level;
    EXPECT_EQ(CodecUtil::DecompressAsString(CodecUtil::CompressAsString("", level).value()), "") << level;
  }
  EXPECT_EQ(CodecUtil::CompressAsString(text, 6), CodecUtil::CompressAsString(text));
  EXPECT_NE(CodecUtil::CompressAsString(text, 1), CodecUtil::CompressAsString(text));
  for (const int level : {-1, 10}) EXPECT_THROW(CodecUtil::CompressAsString(text, level), Error) << level;
  EXPECT_TRUE(test::LogLines().empty());
}

// What a real server and the stand-in's link see: the bytes of each level must stay as they are.
TEST(CodecUtil, EachLevelWritesTheSameBytesAsEver) {
  std::string text;
  for (int i = 0; i < 3'000; ++i) text += Format(R"({{"tileID":{0},"tileState":"{1}"}},)", i * i % 144, i % 7);
  // Of each level's streams for the first 0, 1 and 700 bytes and for the whole text, one after the other.
  const std::string_view digests[] = {
      "373f3e38045d95cea7c3a62da480ff20", "2153d6d4483ff156ed9f9dfe941eb5cd", "a5d0d2323da3205d843ce885d5fadf9d",
      "fca52bf3b519b74fa21e3040bc958344", "812ab318a85f07e503c6b5b89c1cc243", "cad3ef3b898fa221268d4eb8f3794d01",
      "72d3181a8599c404d0c240660ff61c10", "77801d424d9a0a3d5ade5048f9f94886", "3868311eeb384a7670ceae6c269d01de",
      "3868311eeb384a7670ceae6c269d01de",
  };
  for (int level = 0; level <= 9; ++level) {
    std::string streams;
    for (const size_t length : {size_t{0}, size_t{1}, size_t{700}, text.size()}) {
      const std::string part = text.substr(0, length);
      streams += CodecUtil::CompressAsString(part, level).value();
      EXPECT_EQ(CodecUtil::DecompressAsString(CodecUtil::CompressAsString(part, level).value()), part);
    }
    EXPECT_EQ(CodecUtil::Md5(streams), digests[level]) << level;
  }
  EXPECT_TRUE(test::LogLines().empty());
}

// A short text is deflated at a lower memory level, which must not change a byte: texts of few letters, whose chains
// are long, texts of every length to past the lower level's buffer, and texts about as repetitive as the choice
// allows, all give the stream of zlib's own defaults.
TEST(CodecUtil, ShortTextsAreDeflatedAsTheDefaultsDeflateThem) {
  const auto zlibOwn = [](std::string_view text) {
    uLongf size = compressBound(text.size());
    std::string stream(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                        text.size(), Z_DEFAULT_COMPRESSION),
              Z_OK);
    stream.resize(size);
    return stream;
  };
  std::mt19937 random(11);
  const auto draw = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  std::vector<std::string> texts;
  // Letters that differ only above the bits that the smaller table keeps of a text's first byte, so that its chains
  // are longer.
  const std::string colliding = "aiqy";
  for (const std::string& letters : {std::string("ab"), std::string("abcd"), std::string("abcdefghi"), colliding,
                                     colliding + "b", std::string("abcdefghijklmnop"), std::string()}) {
    for (const size_t length : {size_t{3}, size_t{40}, size_t{300}, size_t{1'000}, size_t{2'500}, size_t{4'094},
                                size_t{4'095}, size_t{5'000}}) {
      std::string text;
      while (text.size() < length) {
        text += letters.empty() ? static_cast<char>(draw(256)) : letters[draw(static_cast<int>(letters.size()))];
      }
      texts.push_back(text);
    }
  }
  std::string request;
  while (request.size() < 4'200) {
    request += Format(R"({{"requestID":"{0}","tileID":{1},"requestSchedule":{2}}},)", draw(1'000'000), draw(144),
                      draw(2) ? "true" : "false");
  }
  for (size_t length = 0; length <= request.size(); length += 97) texts.push_back(request.substr(0, length));
  for (const int repeats : {29, 30, 31, 32, 33}) {
    std::string text;
    for (int i = 0; i < repeats; ++i) text += "xyz" + std::to_string(draw(1'000'000));
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    EXPECT_EQ(std::string(AsText(CodecUtil::Compress(text).value())), zlibOwn(text)) << text.size();
  }
}

// The checksum is summed sixteen bytes at a time: the largest bytes, and lengths on either side of a step and of the
// run after which the sums are reduced.
TEST(CodecUtil, TheStreamEndsWithTheChecksumOfTheText) {
  const auto checksumOf = [](std::string_view text, int level) {
    const std::string quoted = CodecUtil::CompressAsString(text, level).value();
    const std::string stream = CodecUtil::Base64Decode(std::string_view(quoted).substr(1, quoted.size() - 2));
    uint32_t checksum = 0;
    for (const char byte : std::string_view(stream).substr(stream.size() - 4)) {
      checksum = checksum << 8 | static_cast<uint8_t>(byte);
    }
    return checksum;
  };
  const std::pair<size_t, uint32_t> cases[] = {{1, 0x1000100},      {15, 0x77970ef2},   {16, 0x87880ff1},
                                               {17, 0x987810f0},    {5552, 0xf18f9b8c}, {5553, 0x8e299c8b},
                                               {100000, 0x149a302c}};
  for (const auto& [length, checksum] : cases) {
    for (const int level : {0, 1, 6}) EXPECT_EQ(checksumOf(std::string(length, '\xFF'), level), checksum) << length;
  }
  std::string mixed;
  for (uint32_t i = 0; i < 70'001; ++i) mixed += static_cast<char>(i * i * 7 + 3);
  EXPECT_EQ(checksumOf(mixed, 9), 0x3c4ca17eu);
  // Every length up to a few of the widest steps, and about the run after which the sums are reduced, as zlib sums.
  std::vector<size_t> lengths;
  for (size_t length = 0; length <= 200; ++length) lengths.push_back(length);
  for (size_t length = 5'500; length <= 5'620; ++length) lengths.push_back(length);
  for (const size_t length : lengths) {
    const std::string largest(length, '\xFF');
    for (const std::string_view text :
         {std::string_view(mixed).substr(length % 9, length), std::string_view(largest)}) {
      EXPECT_EQ(CodecUtil::Adler32(text),
                adler32(1, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())))
          << length;
    }
  }
}

TEST(CodecUtil, ABrokenStreamIsLoggedAndGivesNothing) {
  Bytes plain;
  for (uint32_t i = 0; i < 30'000; ++i) plain.push_back(static_cast<uint8_t>(i * i >> 7));
  const Bytes stream = CodecUtil::Compress(plain).value();
  EXPECT_EQ(CodecUtil::Decompress(stream), plain);

  Bytes wrongChecksum = stream;
  wrongChecksum.back() ^= 1;
  const Bytes truncated(stream.begin(), stream.end() - 1);
  const Bytes headless(stream.begin() + 2, stream.end());
  const Bytes bomb = CodecUtil::Compress(std::string(CodecUtil::MAX_INFLATED_SIZE + 1, ' ')).value();
  const std::pair<Bytes, std::string_view> cases[] = {
      {Bytes(), "the stream ends too early"},   {wrongChecksum, "incorrect data check"},
      {truncated, "the stream ends too early"}, {headless, "incorrect header check"},
      {bomb, "the data is too long"},
  };
  for (const auto& [broken, why] : cases) {
    const size_t linesBefore = test::LogLines().size();
    EXPECT_FALSE(CodecUtil::Decompress(broken));
    EXPECT_TRUE(test::TakeError(Format("Error decompressing bytes : {0}", why))) << why;
    EXPECT_EQ(test::LogLines().size(), linesBefore + 1) << why;  // Told once, however it was found.
  }
}

}  // namespace
}  // namespace tilehaven::model
