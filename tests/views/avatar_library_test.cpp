#include "views/badge/avatar_library.h"

#include "engine/render/sprite_renderer.h"
#include "fixtures/game/views_test.h"

namespace tilehaven::views {
namespace {

using namespace engine;
using platform::HttpResponse;
using ui::Node;

constexpr char ADDRESS[] = "https://pictures.example.com/mei.png";

class Avatars : public test::ViewsTest {
 public:
  Node Draw(const std::string& path, int64_t level = 1) {
    const Node target = Spawn("<Object><SpriteRenderer/></Object>");
    AvatarLibrary::SetAvatarImage(target, path, level);
    return target;
  }
  void Serve(HttpResponse response) {
    platform.Http().requests.clear();
    platform.Http().handler = [response](const auto&) { return sim::HttpReply(response); };
  }
  void ServePicture() {
    const std::vector<uint8_t> png = Bitmap(200, 100).EncodePng();
    Serve(HttpResponse::Answer(200, std::string(png.begin(), png.end())));
  }
  static Vec2 SizeOf(const Node& target) { return target.Get<SpriteRenderer>()->Size(); }
};

TEST_F(Avatars, TakeThePictureOfTheirLevel) {
  ui::SpriteLibrary::GetLibrary("Profile Pictures")->OnDisable();
  catalog.AddFile("zoo.xml", R"(
    <SpriteLibrary libraryName="Profile Pictures" defaultSprite="art/avatars/masked" isCacheNames="true">
      <spriteList Key="big_cat_3" SpriteRef="art/avatars/tiger"/><spriteList Key="big_cat" SpriteRef="art/avatars/random"/>
      <spriteList Key="big_cat_1" SpriteRef="art/avatars/cat"/></SpriteLibrary>)");
  catalog.LoadNow<ui::SpriteLibrary>("zoo");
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

  AvatarLibrary::SetAvatarImage(first, "panda", 1);
  Settle();
  EXPECT_EQ(SizeOf(first), SizeOf(changed));
}

TEST_F(Avatars, AskOnlyOnceForWhatCannotBeHad) {
  for (const HttpResponse& response : {HttpResponse::NetworkError("no route"), HttpResponse::Answer(200, "junk")}) {
    Serve(response);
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

}  // namespace
}  // namespace tilehaven::views
