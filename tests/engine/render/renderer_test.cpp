/*
 * Draws small scenes and overlays on a screen of 100 by 100 and reads single pixels back. Overlay
 * quads are added through a subscription to the draw event, world objects through an orthographic
 * camera set up so that a world unit is a pixel. Most expectations are therefore plain
 * coordinates, counted from the bottom left. The last test compares the frame that is kept and
 * patched from one draw to the next with one drawn from nothing.
 */
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pixels.h"
#include "engine/render/sprite_renderer.h"
#include "fixtures/engine/engine_test.h"
#include "sim/driver/screenshot.h"

namespace tilehaven::engine {
namespace {

constexpr Rect EVERYTHING{0, 0, 100, 100};

class RendererTest : public test::EngineTest {
 protected:
  RendererTest() { Display::SetSize(100, 100); }

  // Adds the quads for a single picture: the subscription is tied to a local lifetime, so the next
  // call starts without them. The lambda refers to draw, which is why the drawing has to happen
  // before this returns.
  void DrawOverlay(std::function<void(DrawList&)> draw) {
    const Lifetime once;
    PerRun<DrawEvents>().drawing.Subscribe(&once, [&](DrawList* list) {
      // The event comes for the lists of cameras too; the one without a camera is the overlay.
      if (!list->ViewCamera()) draw(*list);
    });
    Draw();
  }
  void Draw() { picture = sim::Screenshot(); }
  Pixel At(int x, int y) const { return PixelAt(picture, x, y); }

  // World units are pixels.
  static Handle<Camera> AddCamera() {
    const Handle<Camera> camera = Add<Camera>({50, 50, -500});
    camera->orthographic = true;
    // Half the height of the view, so that with the camera at (50, 50) the view runs from 0 to 100
    // both ways.
    camera->size = 50;
    // Full ambient light keeps the colours as given, whichever way a face points.
    camera->ambient = 1;
    return camera;
  }
  static Handle<MeshRenderer> AddBox(Vec3 position, float side, Pixel color) {
    const Handle<MeshRenderer> box = Add<MeshRenderer>(position);
    box->size = Vec3(side);
    box->SetMainTexture(Solid(color));
    return box;
  }
  // A sprite is as many world units wide as its picture has pixels, so the side is its size on the
  // screen too.
  static Handle<SpriteRenderer> AddSprite(Vec3 position, int side, Pixel color) {
    const Handle<SpriteRenderer> sprite = Add<SpriteRenderer>(position);
    sprite->SetSprite(Solid(color, side));
    return sprite;
  }
  template <class T>
  static Handle<T> Add(Vec3 position) {
    const Handle<SceneObject> object = SceneObject::Create("Thing");
    object->SetPosition(position);
    return object->Add<T>();
  }

  Bitmap picture;
};

TEST_F(RendererTest, BlendsGroupsInTheirOrder) {
  DrawOverlay([](DrawList& list) {
    list.BeginGroup({.order = 1});
    list.AddQuad({}, {0, 0, 50, 50}, {1, 1, 1, 0.5f});
    list.AddQuad({.additive = true}, {50, 0, 50, 50}, {0, 1, 0, 1});
    // Added last but drawn first, since the layer goes before the order: -1 with order 9 lies
    // under layer 0 with order 1.
    list.BeginGroup({.layer = -1, .order = 9});
    list.AddQuad({}, EVERYTHING, {1, 0, 0, 1});
  });
  // Half white over red leaves red full and lifts the others to 255 / 2. Beside it, green added to
  // red gives yellow.
  EXPECT_THAT(At(25, 25), LooksLike(Pixel{255, 128, 128}));
  EXPECT_THAT(At(75, 25), LooksLike(Pixel{255, 255, 0}));
  EXPECT_THAT(At(25, 75), LooksLike(RED));
}

TEST_F(RendererTest, BatchesRowsWithoutChangingWhatCoversWhat) {
  const Shared<Sprite> row = Solid(BLUE);
  const Shared<Sprite> badge = Solid(RED);
  AlphaTexture glyphs(8, 8);
  const Rect glyph = glyphs.Write(0, 0, 8, std::vector<uint8_t>(32, 255));
  // Ten rows of three quads are added in turn, but the rows do not overlap, so the quads of one
  // kind can go together. Within a row the order counts: from 60 to 80 the badge has to cover the
  // glyph.
  DrawOverlay([&](DrawList& list) {
    for (float y = 0; y < 100; y += 10) {
      list.AddQuad({row.Get()}, {0, y, 100, 10}, {});
      list.AddQuad({&glyphs}, {20, y + 1, 60, 8}, {}, glyph);
      list.AddQuad({badge.Get()}, {60, y + 1, 30, 8}, {});
    }
  });
  // One call for the rows, one for the glyphs and one for the badges, in place of thirty.
  EXPECT_EQ(sim::UseRenderer().DrawCalls(), 3);
  EXPECT_THAT(At(10, 95), LooksLike(BLUE));
  EXPECT_THAT(At(40, 95), LooksLike(WHITE));
  EXPECT_THAT(At(70, 95), LooksLike(RED));
}

TEST_F(RendererTest, SkipsOnlyWhatAnOpaqueOverlayHidesWhole) {
  AddCamera();
  AddBox({50, 50, 0}, 100, GREEN);
  const Shared<Sprite> backdrop = Solid(BLUE, 700);
  const auto drawBackdrop = [&](Rect area, float alpha) {
    DrawOverlay([&](DrawList& list) {
      list.BeginGroup({.order = 2});
      list.AddQuad({}, {0, 0, 10, 10}, {1, 0, 0, 1});
      list.BeginGroup({.order = 1});
      list.AddQuad({backdrop.Get()}, area, {1, 1, 1, alpha});
      list.BeginGroup({.order = 0});
      list.AddQuad({}, {90, 0, 10, 10}, {});
    });
  };

  for (int frame = 0; frame < 2; ++frame) drawBackdrop(EVERYTHING, 1);
  // What remains is the backdrop and the red quad above it. The box in the world and the white
  // quad of order 0 are hidden whole.
  EXPECT_EQ(sim::UseRenderer().DrawCalls(), 2);
  EXPECT_THAT(At(5, 5), LooksLike(RED));
  EXPECT_THAT(At(95, 5), LooksLike(BLUE));

  // A backdrop one pixel too narrow hides nothing whole: the last column must show the box, and
  // the white quad further down.
  drawBackdrop({0, 0, 99, 100}, 1);
  EXPECT_THAT(At(99, 50), LooksLike(GREEN));
  EXPECT_THAT(At(99, 5), LooksLike(WHITE));

  // It covers everything but lets half the green through, so the world has to be drawn: 255 / 2 in
  // both channels.
  drawBackdrop(EVERYTHING, 0.5f);
  EXPECT_THAT(At(50, 50), LooksLike(Pixel{0, 128, 128}));
}

TEST_F(RendererTest, ClipsNestAndASlicedMaskKeepsItsCorners) {
  Bitmap notched(30, 30, WHITE);
  // Row 0 is the top one, so the hole is in the top left corner of the mask.
  for (int y = 0; y < 10; ++y) std::fill_n(notched.Row(y).begin(), 10, Pixel{});
  Sprite mask(notched);
  mask.SetBorder(Vec4(10));
  DrawOverlay([&](DrawList& list) {
    list.PushClip({0, 20, 100, 80});
    // At scale 1 the corner stays 10 by 10 pixels, so (5, 95) is cut and (15, 95) is not.
    // Stretched with the picture it would be 80 / 3, about 27 pixels wide, and swallow both.
    list.PushMask(mask, {0, 0, 80, 100}, 1);
    list.AddQuad({}, EVERYTHING, {});
    // Takes off the mask but not the clip below it: the red quad shows at (95, 50), beyond the
    // mask, and not at (95, 10), under the clip's edge at 20.
    list.PopClip();
    list.AddQuad({}, {90, 0, 10, 100}, {1, 0, 0, 1});

    // A clip under a zero transform has no area, so the green quad must leave no trace, although
    // its own transform is whole again.
    list.SetTransform(Mat4(0));
    list.PushClip(EVERYTHING);
    list.SetTransform(Mat4(1));
    list.AddQuad({}, EVERYTHING, {0, 1, 0, 1});
  });
  for (const auto& [x, y, expected] : {std::tuple{5, 95, BLACK},
                                       {15, 95, WHITE},
                                       {5, 85, WHITE},
                                       {50, 10, BLACK},
                                       {85, 50, BLACK},
                                       {95, 50, RED},
                                       {95, 10, BLACK}}) {
    EXPECT_THAT(At(x, y), LooksLike(expected)) << x << ", " << y;
  }
}

TEST_F(RendererTest, ShrunkSpritesAreSmoothAndKeepOutTheirNeighbours) {
  Bitmap stripes(128, 128, BLACK);
  // Rows alternate between white and black, so a pixel that averages the nearly ten rows under it
  // is grey, while one that picks a single row is white or black.
  for (int y = 0; y < 128; y += 2) std::ranges::fill(stripes.Row(y), WHITE);
  const Shared<Sprite> sprites[] = {Solid(RED, 125), MakeShared<Sprite>(stripes), Solid(GREEN, 125)};
  DrawOverlay([&](DrawList& list) {
    for (int i = 0; i < 3; ++i) list.AddQuad({sprites[i].Get()}, {i * 20.0f, 0, 13, 13}, {});
  });
  // The diagonal touches all four edges of the sprite, where a red or green neighbour in a shared
  // texture would tint the grey.
  for (int i = 0; i < 13; ++i) EXPECT_THAT(At(20 + i, i), LooksLike(Pixel{128, 128, 128})) << i;
}

TEST_F(RendererTest, SpritesStayRightWhenTheAtlasStartsAfresh) {
  const Shared<Sprite> kept = Solid(GREEN);
  for (int round = 0; round < 3; ++round) {
    DrawOverlay([&](DrawList& list) {
      // Fifty new pictures of 400 by 400 are 8 million pixels a round, to fill the atlas again and
      // again. The test lets go of each as soon as its quad is added.
      for (int i = 0; i < 50; ++i) list.AddQuad({Solid(RED, 400).Get()}, {0, 0, 4, 4}, {});
      list.AddQuad({kept.Get()}, {50, 0, 50, 50}, {});
      list.AddQuad({}, {50, 50, 50, 50}, {});
    });
  }
  // With the red ones gone, the kept sprite and the plain white quad must still find their own
  // pixels.
  DrawOverlay([&](DrawList& list) {
    list.AddQuad({}, EVERYTHING, {});
    list.AddQuad({kept.Get()}, {50, 0, 50, 50}, {});
  });
  EXPECT_THAT(At(75, 25), LooksLike(GREEN));
  EXPECT_THAT(At(75, 75), LooksLike(WHITE));
}

TEST_F(RendererTest, MeshesHideByDepthAndSpritesGoByOrderThenDistance) {
  AddCamera();
  AddBox({50, 50, 0}, 20, RED);
  const Handle<MeshRenderer> far = AddBox({50, 50, 100}, 40, GREEN);
  AddSprite({50, 50, 300}, 60, BLUE);
  const Handle<SpriteRenderer> farthest = AddSprite({50, 50, 400}, 80, WHITE);
  Draw();
  // The four cover 40 to 60, 30 to 70, 20 to 80 and 10 to 90, so each point going left lies on the
  // next one behind.
  EXPECT_THAT((std::array{At(50, 50), At(35, 50), At(25, 50), At(15, 50)}),
              testing::ElementsAre(RED, GREEN, BLUE, WHITE));

  // The higher order draws the white sprite after the blue one although it is farther. The red box
  // still hides both by depth.
  farthest->sortingOrder = 1;
  far->SetEnabled(false);
  Draw();
  EXPECT_THAT((std::array{At(50, 50), At(35, 50)}), testing::ElementsAre(RED, WHITE));
}

TEST_F(RendererTest, SlantedEdgesAreSmoothAlsoInAMirror) {
  AddCamera();
  const Handle<MeshRenderer> box = AddBox({50, 50, 0}, 60, WHITE);
  box->Owner().SetEuler({0, 0, 5});
  for (const float mirror : {1.0f, -1.0f}) {
    // A negative scale turns the winding of the triangles around, while the outline of the box
    // stays the same.
    box->Owner().SetLocalScale({mirror, 1, 1});
    Draw();
    // The edge climbs by a tenth of a pixel from one column to the next, and so must the light in the column.
    const auto column = [&](int x) {
      float sum = 0;
      // Adds up the light across the upper edge, which lies near 80, as a height with fractions of
      // a pixel.
      for (int y = 70; y < 90; ++y) sum += At(x, y).r / 255.0f;
      return sum;
    };
    // The slope is the tangent of 5 degrees. With jagged edges the steps would be 0 or 1, far
    // outside the tolerance.
    for (int x = 30; x < 60; ++x) EXPECT_NEAR(column(x + 1) - column(x), 0.0875f, 0.05f) << x;
  }
}

TEST_F(RendererTest, ATileShowsItsOwnBackingAndIsShadedAwayFromTheLight) {
  const Handle<Camera> camera = AddCamera();
  const auto material = MakeShared<Material>();
  material->frontColor = Color::White();
  material->texture = Solid(GREEN);
  const Handle<MeshRenderer> tile = AddBox({50, 50, 0}, 60, RED);
  tile->shape = MeshShape::Tile;
  tile->SetMaterial(material);
  Draw();
  // The front colour shows on the upper part and the texture on the lower one. The red given to
  // the box before has yielded to the material.
  EXPECT_THAT((std::array{At(50, 70), At(50, 30)}), testing::ElementsAre(WHITE, GREEN));

  tile->SetMainTexture(Solid(BLUE));
  camera->ambient = 0.5f;
  camera->light = FORWARD;
  Draw();
  // The visible face turns away from the light and keeps the ambient half: 255 * 0.5, or 128.
  EXPECT_THAT(At(50, 30), LooksLike(Pixel{0, 0, 128}));
  // The tile's new texture must stay its own, as other renderers may share the material.
  EXPECT_NE(material->texture, tile->MainTexture());
}

TEST_F(RendererTest, ACameraDrawsItsLayersIntoATextureThatACaptureShowsUpright) {
  const Handle<Camera> camera = AddCamera();
  camera->target = MakeShared<RenderTexture>(64, 64);
  camera->background = {0, 0, 1, 1};
  camera->layers = {3};
  AddBox({50, 75, 0}, 40, RED)->Owner().SetLayer(3);
  AddBox({50, 25, 0}, 40, GREEN);
  PerRun<DrawEvents>().drawing.Subscribe(camera.Get(), [camera](DrawList* list) {
    if (!list->ViewCamera()) list->AddQuad({camera->target.Get()}, {0, 0, 50, 100}, {});
  });

  sim::UseRenderer();
  picture = CaptureScreen()->Pixels();
  // The target fills the left half of the screen. The red box is in its upper part, so a picture
  // upside down would swap red and blue. The green box is on another layer, and beyond the target
  // nothing is drawn.
  EXPECT_THAT((std::array{At(25, 75), At(25, 25), At(60, 75)}), testing::ElementsAre(RED, BLUE, BLACK));
}

// The kept frame, drawn from what changed, against the whole frame: a move, a recolouring and a camera's target.
TEST_F(RendererTest, TheKeptFrameFollowsWhatChangedAndIsTheWholeFrame) {
  const Handle<Camera> camera = AddCamera();
  const Handle<Camera> filming = AddCamera();
  filming->target = MakeShared<RenderTexture>(64, 64);
  filming->layers = {3};
  const Handle<MeshRenderer> filmed = AddBox({50, 75, 0}, 40, RED);
  filmed->Owner().SetLayer(3);
  const Handle<MeshRenderer> box = AddBox({50, 25, 0}, 40, GREEN);
  const Handle<SpriteRenderer> sprite = AddSprite({20, 80, -10}, 10, BLUE);
  PerRun<DrawEvents>().drawing.Subscribe(filming.Get(), [filming](DrawList* list) {
    if (!list->ViewCamera()) list->AddQuad({filming->target.Get()}, {60, 60, 40, 40}, {});
  });

  Renderer& renderer = sim::UseRenderer();
  const auto expectTheWholeFrame = [&](const char* after) {
    EXPECT_TRUE(renderer.DrawChanges()) << after;
    // With nothing changed since, there must be nothing to draw; the true before it shows that the
    // change was noticed.
    EXPECT_FALSE(renderer.DrawChanges()) << after << ", once more";
    const Bitmap kept = renderer.ReadKept();
    // A capture draws into a texture of its own, and leaves the kept frame as it was.
    const Bitmap whole = renderer.Capture();
    // Equal to the pixel, without the tolerance of LooksLike, since a patch that differs slightly
    // would leave a visible seam.
    EXPECT_TRUE(std::ranges::equal(kept.Pixels(), whole.Pixels())) << after;
  };
  expectTheWholeFrame("the first frame");
  box->Owner().SetPosition({30, 25, 0});
  expectTheWholeFrame("a move");
  sprite->SetColor({1, 1, 0, 1});
  expectTheWholeFrame("a recolouring");
  // The quad that shows the target is the same as before; what changed is the picture inside it,
  // and that has to count as a change on the screen.
  filmed->Owner().SetPosition({20, 75, 0});
  expectTheWholeFrame("a move before the filming camera");
  EXPECT_FALSE(renderer.DrawChanges()) << "after the last capture";
}

}  // namespace
}  // namespace tilehaven::engine
