/*
 * Round-trips pictures through the PNG and JPEG encoders and hands broken, cut and oversized bytes
 * to the decoders. Bytes given to Sprite::Decode must fail at once with an exception, while a
 * sprite built on shared bytes puts the decoding off until its pixels are asked for.
 */
#include "engine/render/capture.h"
#include "engine/render/pixels.h"
#include "fixtures/engine/engine_test.h"

namespace tilehaven::engine {
namespace {

using BitmapTest = test::EngineTest;

std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST_F(BitmapTest, SurvivesPngExactlyAndJpegRoughly) {
  Bitmap bitmap(40, 24, RED);
  // Four different values away from the diagonal would show a swapped channel, row or column.
  bitmap.Row(0)[1] = {10, 20, 30, 40};

  EXPECT_THAT(Bitmap::Decode(AsText(bitmap.EncodePng())).Pixels(), testing::ElementsAreArray(bitmap.Pixels()));
  const Shared<Sprite> photo = Sprite::Decode(AsText(bitmap.EncodeJpeg()));
  EXPECT_EQ(photo->Size(), Vec2(40, 24));
  // This pixel is far from the odd one at the top left, so that one's JPEG block cannot tint it.
  EXPECT_THAT(photo->Pixels().At(30, 20), LooksLike(RED));
}

TEST_F(BitmapTest, RefusesDownloadsThatAreNoPictureOrAHugeOne) {
  const std::string png = AsText(Bitmap(8, 8).EncodePng());
  const Bitmap tooWide(Bitmap::LONGEST_SIDE + 1, 1);
  for (const std::string& bytes :
       {std::string(), std::string("<html>Not found</html>"), png.substr(0, 20), png.substr(0, 40),
        std::string("\xff\xd8\xff\xe0\xff\xff"), AsText(tooWide.EncodePng()), AsText(tooWide.EncodeJpeg())}) {
    EXPECT_THROW(Sprite::Decode(bytes), FormatError) << bytes.size() << " bytes";
  }
}

TEST_F(BitmapTest, ABrokenContentPictureKeepsItsSizeAndShowsAPlaceholder) {
  // Forty bytes hold the PNG signature and the header chunk, 8 + 25, so the size can be read but
  // the pixels cannot.
  const Sprite sprite(platform::SharedBytes(AsText(Bitmap(8, 12).EncodePng()).substr(0, 40)));
  EXPECT_EQ(sprite.Size(), Vec2(8, 12));
  EXPECT_FALSE(test::Logged("is broken"));

  EXPECT_EQ(sprite.Pixels().At(0, 0), Sprite::Placeholder()->Pixels().At(0, 0));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "is broken"));
}

TEST_F(BitmapTest, AContentPictureLoadsWithTheBorderBesideIt) {
  catalog.AddFile("parts/frame.png", AsText(Bitmap(20, 30).EncodePng()));
  catalog.AddFile("parts/frame.border", "1 2 3 4");

  const Shared<Sprite> sprite = catalog.LoadNow<Sprite>("parts/frame");
  EXPECT_EQ(sprite->Size(), Vec2(20, 30));
  EXPECT_EQ(sprite->Border(), Vec4(1, 2, 3, 4));
}

TEST_F(BitmapTest, ACaptureWithNothingToDrawOnCanStillBeSaved) {
  EXPECT_THAT(Bitmap::Decode(AsText(CaptureScreen()->Pixels().EncodeJpeg())).At(0, 0), LooksLike(BLACK));
}

}  // namespace
}  // namespace tilehaven::engine
