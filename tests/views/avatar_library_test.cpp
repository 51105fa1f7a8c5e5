/*
 * Checks how AvatarLibrary puts a picture on an object, either from a sprite library by key and
 * level or from a web address. Simulated HTTP answers stand behind the downloads and the requests
 * are recorded, so their number shows when a picture was shared, kept, dropped or given up. The
 * tests draw on sprite renderers or canvas images, let the loads finish, and then look at the
 * sprite or its size in the world.
 */
#include "views/badge/avatar_library.h"

#include <cmath>

#include "engine/canvas/image.h"
#include "engine/canvas/rectangle.h"
#include "engine/render/sprite_renderer.h"
#include "fixtures/game/views_test.h"

namespace tilehaven::views {
namespace {

using namespace engine;
using platform::HttpResponse;
using ui::Node;

// Tests append a suffix to get further pictures, since downloads are kept apart by the whole
// address.
constexpr char ADDRESS[] = "https://pictures.example.com/mei.png";

class Avatars : public test::ViewsTest {
 public:
  Node Draw(const std::string& path, int64_t level = 1) {
    const Node target = Spawn("<Object><SpriteRenderer/></Object>");
    AvatarLibrary::SetAvatarImage(target, path, level);
    return target;
  }
  // Forgets earlier requests, so a count made afterwards starts from zero. The response is
  // captured by value because the handler outlives this call.
  void Serve(HttpResponse response) {
    platform.Http().requests.clear();
    platform.Http().handler = [response](const auto&) { return sim::HttpReply(response); };
  }
  void ServePicture() {
    // Twice as wide as it is high, which is why the expected size in the world is 64 by 32.
    const std::vector<uint8_t> png = Bitmap(200, 100).EncodePng();
    Serve(HttpResponse::Answer(200, std::string(png.begin(), png.end())));
  }
  static Vec2 SizeOf(const Node& target) { return target.Get<SpriteRenderer>()->Size(); }
  static Shared<Sprite> PictureOf(const Node& target) {
    // An Image takes precedence over a SpriteRenderer, so the same check serves objects on a
    // canvas and on the table.
    const Handle<Image> image = target.Get<Image>();
    return image ? image->GetSprite() : target.Get<SpriteRenderer>()->GetSprite();
  }
};

TEST_F(Avatars, TakeThePictureOfTheirLevel) {
  // Withdraws the existing library first, so that the one loaded below under the same name is the
  // one found.
  ui::SpriteLibrary::GetLibrary("Profile Pictures")->OnDisable();
  catalog.AddFile("zoo.xml", R"(
    <SpriteLibrary libraryName="Profile Pictures" defaultSprite="art/avatars/masked" isCacheNames="true">
      <spriteList Key="big_cat_3" SpriteRef="art/avatars/tiger"/><spriteList Key="big_cat" SpriteRef="art/avatars/random"/>
      <spriteList Key="big_cat_1" SpriteRef="art/avatars/cat"/></SpriteLibrary>)");
  catalog.LoadNow<ui::SpriteLibrary>("zoo");
  // A key with the level appended is tried before the bare key. Level 7 is cut to 3, the highest
  // listed, and gives the tiger; levels 2 and 0 have no entry and use "big_cat". The path "http"
  // is no web address but an unknown key, so it gets the default.
  for (const auto [path, level, picture] : {std::tuple("big_cat", 1, "cat"),
                                            {"big_cat", 7, "tiger"},
                                            {"big_cat", 2, "random"},
                                            {"big_cat", 0, "random"},
                                            {"http", 1, "masked"}}) {
    const Node target = Draw(path, level);
    RunFrames(2);
    EXPECT_TRUE(Shows(target, Format("art/avatars/{0}", picture))) << level;
  }
  EXPECT_EQ(AvatarLibrary::GetAvatarMaxLevel("big_cat"), 3);
  EXPECT_EQ(AvatarLibrary::GetAvatarMaxLevel("unknown"), 1);
}

TEST_F(Avatars, ShareOneDownloadAmongThoseWhoStillWantIt) {
  ServePicture();
  // While the download is under way, one object keeps waiting, one turns to another avatar, one
  // joins late and one is destroyed. A single request must serve those still waiting, and also the
  // object drawn after it has finished, without a further frame.
  const Node first = Draw(ADDRESS), changed = Draw(ADDRESS), second = Draw("fox");
  AvatarLibrary::SetAvatarImage(second, ADDRESS, 1);
  AvatarLibrary::SetAvatarImage(changed, "panda", 1);
  Draw(ADDRESS)->Destroy();
  Settle();
  EXPECT_EQ(SizeOf(first), Vec2(64, 32));
  EXPECT_EQ(SizeOf(second), Vec2(64, 32));
  EXPECT_EQ(SizeOf(Draw(ADDRESS)), Vec2(64, 32));
  EXPECT_TRUE(Shows(changed, "art/avatars/panda"));
  EXPECT_EQ(platform.Http().requests.size(), 1u);

  // Going back to a library sprite must also undo the size that was set for the download.
  AvatarLibrary::SetAvatarImage(first, "panda", 1);
  Settle();
  EXPECT_EQ(SizeOf(first), SizeOf(changed));
}

TEST_F(Avatars, AskOnlyOnceForWhatCannotBeHad) {
  // One answer fails outright, the other succeeds with a body that is no picture; both must be
  // remembered as failures.
  for (const HttpResponse& response : {HttpResponse::NetworkError("no route"), HttpResponse::Answer(200, "junk")}) {
    Serve(response);
    // The body in the address keeps the failure remembered from the first round from answering for
    // the second.
    const std::string address = ADDRESS + response.body;
    const Node target = Draw(address);
    Settle();
    Draw(address);
    Settle();
    EXPECT_FALSE(target.Get<SpriteRenderer>()->GetSprite());
    EXPECT_EQ(platform.Http().requests.size(), 1u);
  }
  EXPECT_TRUE(test::Logged("no route"));
}

TEST_F(Avatars, AreKeptAtTheSizeShown) {
  Bitmap huge(2048, 1024, {200, 0, 0, 255});
  // The left half of the top row becomes transparent. When the picture is made smaller, these
  // pixels blend into the corner: they may lower its alpha, but must not darken its red of 200.
  for (int x = 0; x < 1024; ++x) huge.Row(0)[x] = {};
  const std::vector<uint8_t> png = huge.EncodePng();
  Serve(HttpResponse::Answer(200, std::string(png.begin(), png.end())));

  const Node canvas = Spawn(R"(<Object><Canvas/><Object size="100"><Image/></Object></Object>)");
  const Node onCanvas = canvas->ChildAt(0);
  const float shown = onCanvas.Get<Rectangle>()->ScreenRect().width;
  AvatarLibrary::SetAvatarImage(onCanvas, ADDRESS, 1);
  const Node onTable = Draw(ADDRESS + std::string("?table"));
  Settle();

  const Shared<Sprite> small = PictureOf(onCanvas);
  ASSERT_TRUE(small);
  // The picture is reduced to the pixels it covers on screen, rounded up, and its height follows
  // the 2 to 1 shape.
  EXPECT_EQ(small->Width(), static_cast<int>(std::ceil(shown)));
  EXPECT_EQ(small->Height(), small->Width() / 2);
  const Pixel corner = small->Pixels().At(0, 0);
  EXPECT_EQ(corner.r, 200);
  EXPECT_LT(corner.a, 255);
  // On the table it keeps its size in the world.
  EXPECT_EQ(PictureOf(onTable)->Width(), AvatarLibrary::LARGEST_SHOWN);
  EXPECT_EQ(SizeOf(onTable), Vec2(64, 32));
}

TEST_F(Avatars, KeepOnlyTheMostRecentlyShown) {
  ServePicture();
  const auto address = [](size_t i) { return Format("{0}?{1}", ADDRESS, i); };
  for (size_t i = 0; i < AvatarLibrary::CACHED_PICTURES; ++i) Draw(address(i));
  Settle();
  // Drawing picture 0 again makes it recent without a request, so the extra picture below pushes
  // out number 1. The order of these two lines decides which one is lost.
  Draw(address(0));
  Draw(address(AvatarLibrary::CACHED_PICTURES));
  Settle();
  EXPECT_EQ(platform.Http().requests.size(), AvatarLibrary::CACHED_PICTURES + 1);

  // Checked before a frame runs: a kept picture is there at once, while the dropped one is empty
  // until its second download is done.
  EXPECT_TRUE(PictureOf(Draw(address(0))));
  const Node evicted = Draw(address(1));
  EXPECT_FALSE(PictureOf(evicted));
  Settle();
  EXPECT_TRUE(PictureOf(evicted));
  EXPECT_EQ(platform.Http().requests.size(), AvatarLibrary::CACHED_PICTURES + 2);
}

TEST_F(Avatars, DownloadAFewAtATimeAndNoneForEver) {
  // The silent address is not answered at all; the others take a second.
  platform.Http().handler = [](const platform::HttpRequest& request) -> sim::HttpReply {
    if (request.url.ends_with("silent")) return sim::HttpReply::Silence();
    const std::vector<uint8_t> png = Bitmap(20, 10).EncodePng();
    return {HttpResponse::Answer(200, std::string(png.begin(), png.end())), TimeSpan::FromSeconds(1)};
  };
  const Node silent = Draw(ADDRESS + std::string("?silent"));
  std::vector<Node> others;
  for (int i = 0; i < 6; ++i) others.push_back(Draw(Format("{0}?{1}", ADDRESS, i)));
  RunSeconds(0.5);
  // Four downloads run at a time. The silent one holds its place until it times out, so the six
  // others pass through the remaining three places in two rounds.
  EXPECT_EQ(platform.Http().requests.size(), 4u);
  EXPECT_EQ(platform.Http().requests[0].timeout, AvatarLibrary::DOWNLOAD_TIME);

  RunSeconds(AvatarLibrary::DOWNLOAD_TIME.count());
  EXPECT_TRUE(test::Logged("Request timeout"));
  EXPECT_FALSE(PictureOf(silent));
  for (const Node& other : others) EXPECT_TRUE(PictureOf(other));
  EXPECT_EQ(platform.Http().requests.size(), 7u);
}

}  // namespace
}  // namespace tilehaven::views
