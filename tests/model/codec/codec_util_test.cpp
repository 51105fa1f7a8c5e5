#include "model/codec/codec_util.h"

#include <gtest/gtest.h>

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
  for (const auto& [text, base64] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xFB\xFF\xFE", "+//+"}}) {
    EXPECT_EQ(CodecUtil::Base64Encode(text), base64);
    EXPECT_EQ(CodecUtil::Base64Decode(base64), text);
  }
  EXPECT_EQ(CodecUtil::Base64Decode("Zm9v\r\nZg== "), "foof");
  for (const char* broken : {"Zg", "Zg=", "Z===", "====", "Zg==Zg==", "Zm-v", "Zm9v----", "Zm9\xFF"}) {
    EXPECT_THROW(CodecUtil::Base64Decode(broken), FormatError) << broken;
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
  for (const Bytes& broken : {Bytes(), wrongChecksum, truncated, headless, bomb}) {
    EXPECT_FALSE(CodecUtil::Decompress(broken));
    EXPECT_TRUE(test::TakeError("Error decompressing bytes : "));
  }
}

}  // namespace
}  // namespace tilehaven::model
