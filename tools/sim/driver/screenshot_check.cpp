#include "sim/driver/screenshot_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "base/format.h"
#include "base/text.h"
#include "engine/canvas/canvas_parts.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/control.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/drawable.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/text/font.h"
#include "engine/text/label.h"
#include "engine/text/label_3d.h"
#include "engine/text/line_breaks.h"
#include "sim/driver/screenshot.h"

namespace tilehaven::sim {
namespace {

using namespace engine;

// Overlaps that are meant, each between an object whose path holds `one` and one whose path holds `other`, on the
// pictures whose name starts with `shot` (all of them when it is empty), and why a player reads them as one. A text
// within a button, and one on the button that backs its card, already belong to it; no screen needs more so far.
struct Meant {
  std::string_view shot;
  std::string_view one;
  std::string_view other;
  std::string_view why;
};

constexpr std::array<Meant, 0> MEANT{};

// Thinner than this an overlap is two strokes that touch, which a reader does not see as one over the other.
constexpr float LEAST_OVERLAP = 3;
// A channel that moves by more than this when the texts are left out was drawn by one of them. Two drawings of the
// same frame agree to the bit, so this only passes over a text too faint to be made out at all.
constexpr int CHANGED = 2;
// What a nearly opaque panel lets through of a button beneath it is not the button showing.
constexpr int SHOWS_THROUGH = 24;
// An outline at least this wide, in ems, is what the letters are read against.
constexpr float READ_OUTLINE = 0.04f;
// Of a text's letters, the share that may fall below the least contrast, as the odd one over a bright spot.
constexpr double POOR_SHARE = 0.25;
// Of what shows of a thing in sight, the share that a button may hide, as its rim or its shadow over a corner.
constexpr double HIDDEN_SHARE = 0.05;

struct Box {
  float left = 0, bottom = 0, right = 0, top = 0;

  bool IsEmpty() const { return !(right - left >= LEAST_OVERLAP && top - bottom >= LEAST_OVERLAP); }
  Box Meet(const Box& other) const {
    return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
            std::min(top, other.top)};
  }
  Vec2 Center() const { return {(left + right) / 2, (bottom + top) / 2}; }
};

Box BoxOf(const Rect& rect) { return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}; }

struct Letter {
  Box box;
  Color color;
};

// A text as it lies on the screen.
struct Text {
  TextLabel* label = nullptr;
  Handle<SceneObject> object;
  std::vector<Box> lines;
  std::vector<Letter> letters;
  // Where it is painted: its canvas's sort order, or below every canvas for a text in the world, and then its place in
  // the scene.
  std::pair<int, size_t> order;
  float alpha = 1;
  std::optional<Color> outline;
};

double Linear(float channel) {
  const double c = Clamp01(channel);
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const Color& color) {
  return 0.2126 * Linear(color.r) + 0.7152 * Linear(color.g) + 0.0722 * Linear(color.b);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

Color ColorOf(Pixel pixel) { return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, 1}; }

std::string Hex(const Color& color) {
  const Pixel pixel = Pixel::From(color);
  return Format("#{0:x2}{1:x2}{2:x2}", int{pixel.r}, int{pixel.g}, int{pixel.b});
}

// Screen points run up from the bottom, and rows down from the top.
template <class Visit>
void ForPixels(const Bitmap& picture, const Box& box, Visit&& visit) {
  const int left = std::max(0, static_cast<int>(std::floor(box.left)));
  const int right = std::min(picture.Width(), static_cast<int>(std::ceil(box.right)));
  const int bottom = std::max(0, static_cast<int>(std::floor(box.bottom)));
  const int top = std::min(picture.Height(), static_cast<int>(std::ceil(box.top)));
  for (int y = bottom; y < top; ++y) {
    const std::span<const Pixel> row = picture.Row(picture.Height() - 1 - y);
    for (int x = left; x < right; ++x) visit(x, y, row[x]);
  }
}

bool Differ(Pixel p, Pixel q, int by = CHANGED) {
  return std::abs(int{p.r} - int{q.r}) > by || std::abs(int{p.g} - int{q.g}) > by || std::abs(int{p.b} - int{q.b}) > by;
}

// The pixels of the box that differ between the two pictures.
int Changed(const Bitmap& one, const Bitmap& other, const Box& box, int by = CHANGED) {
  int count = 0;
  ForPixels(one, box, [&](int x, int y, Pixel p) {
    count += Differ(p, other.Row(other.Height() - 1 - y)[static_cast<size_t>(x)], by);
  });
  return count;
}

// Where the letters stand, in a space that `toScreen` takes to the screen, from the layout's bottom left `corner`.
template <class ToScreen>
void Place(Text& text, const TextLayout& layout, Vec2 corner, const Color& color, const FontMaterial* material,
           const Box& within, ToScreen&& toScreen) {
  const auto screenBox = [&](Vec2 min, Vec2 max) {
    Box box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
            std::numeric_limits<float>::lowest()};
    for (const Vec2 point : {min, max, Vec2(min.x, max.y), Vec2(max.x, min.y)}) {
      const Vec2 onScreen = toScreen(point);
      box = {std::min(box.left, onScreen.x), std::min(box.bottom, onScreen.y), std::max(box.right, onScreen.x),
             std::max(box.top, onScreen.y)};
    }
    return box.Meet(within);
  };
  const Color fill = material ? color * Lerp(material->bottom, material->top, 0.5f) : color;
  const float size = layout.FittedSize();
  for (const TextLayout::Line& line : layout.Lines()) {
    const Vec2 pen = corner + line.origin;
    // From below the baseline to the height of capitals and Chinese characters, which is where letters cross.
    const float below = 0.1f * size * line.scale;
    const float above = 0.72f * size * line.scale;
    const Box lineBox = screenBox({pen.x, pen.y - below}, {pen.x + line.width * size, pen.y + above});
    if (!lineBox.IsEmpty()) text.lines.push_back(lineBox);
    float x = pen.x;
    for (const TextLayout::Letter& letter : layout.Letters().subspan(line.begin, line.end - line.begin)) {
      const float width = letter.advance * size;
      if (letter.glyph && !IsBreakingSpace(letter.code) && !IsInvisible(letter.code)) {
        const Box box = screenBox({x, pen.y - below}, {x + width, pen.y + above});
        if (!box.IsEmpty()) text.letters.push_back({box, letter.color ? letter.color->WithAlpha(1) : fill});
      }
      x += width;
    }
  }
}

// The control looks and the groups' alpha above a text on a canvas, and the part of the screen that its masks leave.
struct Surroundings {
  Color tint;
  Box shown;
  bool isDrawn = true;
};

Surroundings SurroundingsOf(SceneObject& object, const Canvas& root) {
  Surroundings found{.shown = {0, 0, Display::Size().x, Display::Size().y}};
  found.tint.a = CanvasGroup::AlphaOf(object);
  for (Handle<SceneObject> above = object; above; above = above->Parent()) {
    const CanvasParts parts(*above);
    if (parts.canvas && !parts.canvas->IsEnabled()) found.isDrawn = false;
    if (parts.control) found.tint = found.tint * parts.control->CurrentLook().tint.WithAlpha(1);
    if (parts.clips && above.Get() != &object) {
      if (const Rectangle* area = Rectangle::Of(*above)) found.shown = found.shown.Meet(BoxOf(area->ScreenRect()));
    }
    if (parts.EndsParentCanvas() || above.Get() == &root.Owner()) break;
  }
  return found;
}

// Of an object on a canvas.
std::pair<int, size_t> PaintOrder(SceneObject& object, const std::map<const SceneObject*, size_t>& places) {
  int order = 0;
  for (Handle<SceneObject> above = object; above; above = above->Parent()) {
    const CanvasParts parts(*above);
    if (parts.canvas && (parts.canvas->HasOwnOrder() || parts.canvas->IsRoot())) {
      order = parts.canvas->SortOrder();
      break;
    }
  }
  const auto place = places.find(&object);
  return {order, place == places.end() ? 0 : place->second};
}

float Area(const Box& box) { return std::max(box.right - box.left, 0.0f) * std::max(box.top - box.bottom, 0.0f); }

bool FillsScreen(const Box& box) { return Area(box) >= 0.9f * Display::Size().x * Display::Size().y; }

bool IsBlank(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

std::optional<Color> OutlineOf(const FontMaterial* material) {
  if (!material || material->outline < READ_OUTLINE) return std::nullopt;
  return material->outlineColor;
}

std::vector<Text> VisibleTexts(const std::map<const SceneObject*, size_t>& places) {
  std::vector<Text> texts;
  const World& world = World::Current();
  for (const Handle<Label>& label : world.FindAll<Label>()) {
    SceneObject& object = label->Owner();
    if (!label->IsEnabled() || label->cursor || IsBlank(label->Text())) continue;
    const Handle<Canvas> root = Canvas::RootOf(object);
    if (!root || !object.IsActiveInScene()) continue;
    const Surroundings around = SurroundingsOf(object, *root);
    const float alpha = label->Alpha() * label->RendererAlpha() * around.tint.a;
    if (!around.isDrawn || alpha < 0.05f || around.shown.IsEmpty()) continue;
    Text text{.label = label.Get(), .object = object, .order = PaintOrder(object, places), .alpha = alpha};
    text.outline = OutlineOf(label->GetFontMaterial().Get());
    const Rect area = label->Area().LocalRect();
    Place(text, label->Layout(), area.Min(), label->GetColor().WithAlpha(1) * around.tint.WithAlpha(1),
          label->GetFontMaterial().Get(), around.shown,
          [&](Vec2 point) { return root->WorldToScreen(object.PointToWorld({point, 0})); });
    if (!text.lines.empty()) texts.push_back(std::move(text));
  }
  const Handle<Camera> camera = Camera::Main();
  if (!camera) return texts;
  const Box screen{0, 0, Display::Size().x, Display::Size().y};
  for (const Handle<Label3D>& label : world.FindAll<Label3D>()) {
    SceneObject& object = label->Owner();
    if (!label->IsEnabled() || !object.IsActiveInScene() || IsBlank(label->Text()) || label->Alpha() < 0.05f) continue;
    if (!camera->Sees(object)) continue;
    Text text{
        .label = label.Get(), .object = object, .order = {std::numeric_limits<int>::min(), 0}, .alpha = label->Alpha()};
    text.outline = OutlineOf(label->GetFontMaterial().Get());
    // Its box is centred on the object.
    Place(text, label->Layout(), -label->Box() / 2.0f, label->GetColor().WithAlpha(1), label->GetFontMaterial().Get(),
          screen, [&](Vec2 point) { return Vec2(camera->WorldToScreen(object.PointToWorld({point, 0}))); });
    if (!text.lines.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

// The place in painting of the highest image that dims or hides the whole screen: what lies below it is not read.
std::optional<std::pair<int, size_t>> HighestVeil(const std::map<const SceneObject*, size_t>& places) {
  std::optional<std::pair<int, size_t>> highest;
  for (const Handle<Image>& image : World::Current().FindAll<Image>()) {
    SceneObject& object = image->Owner();
    if (!image->IsEnabled() || !object.IsActiveInScene()) continue;
    const Handle<Canvas> root = Canvas::RootOf(object);
    if (!root || image->Alpha() * image->RendererAlpha() * CanvasGroup::AlphaOf(object) < 0.1f) continue;
    if (!SurroundingsOf(object, *root).isDrawn || !FillsScreen(BoxOf(image->Area().ScreenRect()))) continue;
    highest = std::max(highest.value_or(PaintOrder(object, places)), PaintOrder(object, places));
  }
  return highest;
}

// The graphics other than texts on and below the object, with their colours.
void CollectPictures(SceneObject& object, std::vector<std::pair<Graphic*, Color>>& into) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
    if (graphic && !dynamic_cast<TextLabel*>(graphic)) into.emplace_back(graphic, graphic->GetColor());
  }
  for (int i = 0; i < object.ChildCount(); ++i) CollectPictures(object.ChildAt(i), into);
}

// Where the pictures of the object and of its children lie, without its texts.
Box DrawnBoxOf(SceneObject& object) {
  std::vector<std::pair<Graphic*, Color>> pictures;
  CollectPictures(object, pictures);
  Box box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
          std::numeric_limits<float>::lowest()};
  for (const auto& [graphic, color] : pictures) {
    const Rectangle* area = Rectangle::Of(graphic->Owner());
    if (!area || !graphic->Owner().IsActiveInScene() || color.a <= 0) continue;
    const Box rect = BoxOf(area->ScreenRect());
    box = {std::min(box.left, rect.left), std::min(box.bottom, rect.bottom), std::max(box.right, rect.right),
           std::max(box.top, rect.top)};
  }
  return box;
}

// What draws the object and its children in the world.
std::vector<Component*> WorldDrawings(SceneObject& object) {
  std::vector<Component*> found;
  object.Visit(Inactive::Skip, [&](SceneObject& part) {
    for (int i = 0; i < part.ComponentCount(); ++i) {
      Component& component = part.ComponentAt(i);
      const bool draws = dynamic_cast<MeshRenderer*>(&component) || dynamic_cast<Drawable*>(&component);
      if (draws && component.IsEnabled()) found.push_back(&component);
    }
  });
  return found;
}

// The part of the screen that the object's meshes take up, which holds what it draws.
Box ScreenBoxOf(SceneObject& object, const Camera& camera) {
  Box box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
          std::numeric_limits<float>::lowest()};
  for (const Handle<MeshRenderer>& mesh : object.FindAllInChildren<MeshRenderer>()) {
    if (!mesh->IsEnabled()) continue;
    for (int i = 0; i < 8; ++i) {
      const Vec3 side = Vec3(i & 1, i >> 1 & 1, i >> 2) - 0.5f;
      const Vec3 onScreen = camera.WorldToScreen(mesh->Owner().PointToWorld(side * mesh->size));
      box = {std::min(box.left, onScreen.x), std::min(box.bottom, onScreen.y), std::max(box.right, onScreen.x),
             std::max(box.top, onScreen.y)};
    }
  }
  return box.Meet({0, 0, Display::Size().x, Display::Size().y});
}

// Draws the frame with only one text of the world, or none.
class Redrawing {
 public:
  Redrawing() {
    for (const Handle<Label>& label : World::Current().FindAll<Label>()) all.push_back(label.Get());
    for (const Handle<Label3D>& label : World::Current().FindAll<Label3D>()) all.push_back(label.Get());
  }

  Bitmap With(const TextLabel* shown) {
    std::vector<Color> colors;
    for (TextLabel* label : all) {
      colors.push_back(label->GetColor());
      if (label != shown) label->SetColor(colors.back().WithAlpha(0));
    }
    Bitmap picture = UseRenderer().Capture();
    for (size_t i = 0; i < all.size(); ++i) all[i]->SetColor(colors[i]);
    return picture;
  }

  // Without the texts, and without anything that the object and its children draw.
  Bitmap Without(SceneObject& object) {
    std::vector<std::pair<Graphic*, Color>> hidden;
    CollectPictures(object, hidden);
    for (const auto& [graphic, color] : hidden) graphic->SetColor(color.WithAlpha(0));
    Bitmap picture = With(nullptr);
    for (const auto& [graphic, color] : hidden) graphic->SetColor(color);
    return picture;
  }

  // Without the texts, the object's pictures, and the drawings of the world that the things in sight make.
  Bitmap Without(SceneObject& object, std::span<const InSight> inSight) {
    std::vector<Component*> hidden;
    for (const InSight& thing : inSight) {
      for (Component* drawing : WorldDrawings(*thing.object)) hidden.push_back(drawing);
    }
    for (Component* drawing : hidden) drawing->SetEnabled(false);
    Bitmap picture = Without(object);
    for (Component* drawing : hidden) drawing->SetEnabled(true);
    return picture;
  }

  // Kept, since a text is often in several overlaps.
  const Bitmap& Alone(const Text& text) {
    const auto [place, isNew] = alone.try_emplace(text.label);
    if (isNew) place->second = With(text.label);
    return place->second;
  }

 private:
  std::vector<TextLabel*> all;
  std::map<const TextLabel*, Bitmap> alone;
};

bool IsMeant(std::string_view shot, const SceneObject& one, const SceneObject& other) {
  const std::string first = one.Path();
  const std::string second = other.Path();
  return std::ranges::any_of(MEANT, [&](const Meant& meant) {
    const auto holds = [](const std::string& path, std::string_view part) { return Contains(path, part); };
    return shot.starts_with(meant.shot) && ((holds(first, meant.one) && holds(second, meant.other)) ||
                                            (holds(second, meant.one) && holds(first, meant.other)));
  });
}

bool AreKin(const SceneObject& one, const SceneObject& other) { return one.IsWithin(other) || other.IsWithin(one); }

std::string Quoted(const Text& text) {
  std::string shown = text.label->Text();
  std::ranges::replace(shown, '\n', ' ');
  return Format("{0} (\"{1}\")", text.object->Path(), shown);
}

struct Judgement {
  int letters = 0;
  int poor = 0;
  double worst = std::numeric_limits<double>::max();
  Color text, under;

  bool IsPoor() const { return letters > 0 && poor > POOR_SHARE * letters; }
};

// Of each letter against the median of what lies under it: under its whole box, or only where `alone`, the text drawn
// by itself, differs from `bare`.
Judgement Judge(const Text& text, const Bitmap& bare, const Bitmap* alone = nullptr) {
  Judgement judgement;
  std::vector<double> under;
  for (const Letter& letter : text.letters) {
    under.clear();
    Color sum{0, 0, 0, 0};
    ForPixels(bare, letter.box, [&](int x, int y, Pixel pixel) {
      if (alone && !Differ(pixel, alone->Row(alone->Height() - 1 - y)[static_cast<size_t>(x)])) return;
      const Color color = ColorOf(pixel);
      under.push_back(Luminance(color));
      sum = {sum.r + color.r, sum.g + color.g, sum.b + color.b, 1};
    });
    if (under.empty()) continue;
    std::ranges::nth_element(under, under.begin() + std::ssize(under) / 2);
    const double background = text.outline ? Luminance(*text.outline) : under[under.size() / 2];
    const auto count = static_cast<float>(under.size());
    const Color behind = text.outline.value_or(Color{sum.r / count, sum.g / count, sum.b / count, 1});
    // A faded text is read as its colour mixed with what lies under it.
    const Color seen = Lerp(behind, letter.color, text.alpha);
    const double ratio = Contrast(Luminance(seen), background);
    ++judgement.letters;
    judgement.poor += ratio < LEAST_CONTRAST;
    if (ratio < judgement.worst) judgement.worst = ratio, judgement.text = seen, judgement.under = behind;
  }
  return judgement;
}

}  // namespace

std::vector<std::string> LookFaults(const Bitmap& picture, std::string_view shot, std::span<const InSight> inSight) {
  std::map<const SceneObject*, size_t> places;
  World::Current().Visit(Inactive::Skip, [&](SceneObject& object) { places.emplace(&object, places.size()); });
  std::vector<Text> texts = VisibleTexts(places);
  const auto veil = HighestVeil(places);
  const auto isVeiled = [&](const std::pair<int, size_t>& order) { return veil && order < *veil; };
  std::erase_if(texts, [&](const Text& text) { return isVeiled(text.order); });
  Redrawing redrawing;
  const Bitmap bare = redrawing.With(nullptr);
  // A text that changes nothing in the picture is covered, or too faint to be read at all.
  std::erase_if(texts, [&](const Text& text) {
    return std::ranges::none_of(text.lines, [&](const Box& line) { return Changed(picture, bare, line) > 0; });
  });
  // Drawn alone, a text shows only where nothing covers it.
  const auto seenIn = [&](const Text& text, const Box& where) {
    return Changed(redrawing.Alone(text), bare, where) >= LEAST_OVERLAP * LEAST_OVERLAP;
  };

  std::vector<std::string> faults;
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const Text& one = texts[i];
      const Text& other = texts[j];
      if (AreKin(*one.object, *other.object) || IsMeant(shot, *one.object, *other.object)) continue;
      for (const Box& a : one.lines) {
        const auto crossing = std::ranges::find_if(other.lines, [&](const Box& b) { return !a.Meet(b).IsEmpty(); });
        if (crossing == other.lines.end()) continue;
        const Box where = a.Meet(*crossing);
        if (seenIn(one, where) && seenIn(other, where)) {
          faults.push_back(Format("{0} overlaps {1}", Quoted(one), Quoted(other)));
          break;
        }
      }
    }
  }

  // The world lies under every canvas, so a veil hides all of it.
  struct Seen {
    const InSight* thing;
    Box box;
  };
  std::vector<Seen> seen;
  const Handle<Camera> camera = Camera::Main();
  for (const InSight& thing : inSight) {
    if (veil || !camera || !thing.object || !thing.object->IsActiveInScene()) continue;
    const Box box = ScreenBoxOf(*thing.object, *camera);
    if (!box.IsEmpty()) seen.push_back({&thing, box});
  }

  const Box screen{0, 0, Display::Size().x, Display::Size().y};
  for (const Handle<Button>& button : World::Current().FindAll<Button>()) {
    SceneObject& object = button->Owner();
    const Handle<Canvas> root = Canvas::RootOf(object);
    const Rectangle* area = Rectangle::Of(object);
    if (!root || !area || !object.IsActiveInScene() || isVeiled(PaintOrder(object, places))) continue;
    const Surroundings around = SurroundingsOf(object, *root);
    if (!around.isDrawn || around.tint.a < 0.05f) continue;
    // One that fills the screen takes a tap anywhere, and one that fills its parent is the backing of the card whose
    // texts lie on it.
    const Box shown = BoxOf(area->ScreenRect()).Meet(around.shown).Meet(screen);
    if (shown.IsEmpty() || FillsScreen(shown)) continue;
    const Handle<SceneObject> group = object.Parent();
    const Rectangle* groupArea = group ? Rectangle::Of(*group) : nullptr;
    const bool isBacking = groupArea && Area(BoxOf(groupArea->ScreenRect()).Meet(shown)) >= 0.8f * Area(shown) &&
                           Area(shown) >= 0.8f * Area(BoxOf(groupArea->ScreenRect()));
    std::optional<Bitmap> buttonless;
    std::optional<Bitmap> bareWorld;
    std::vector<std::string> lain;
    // A button draws beyond its own rectangle, as the tray of tiles over a claim does.
    const Box drawn = DrawnBoxOf(object).Meet(around.shown).Meet(screen);
    for (const Seen& thing : seen) {
      const Box where = thing.box.Meet(drawn);
      if (where.IsEmpty()) continue;
      if (!buttonless) buttonless = redrawing.Without(object);
      if (!bareWorld) bareWorld = redrawing.Without(object, inSight);
      // Where the things in sight show once the button is gone, and of that, what the button hides.
      int shows = 0;
      int hidden = 0;
      ForPixels(*buttonless, thing.box, [&](int x, int y, Pixel pixel) {
        const size_t column = static_cast<size_t>(x);
        const size_t row = static_cast<size_t>(picture.Height() - 1 - y);
        if (!Differ(pixel, bareWorld->Row(row)[column])) return;
        ++shows;
        const bool isUnder = x >= where.left && x < where.right && y >= where.bottom && y < where.top;
        hidden += isUnder && Differ(pixel, bare.Row(row)[column], SHOWS_THROUGH);
      });
      if (hidden >= LEAST_OVERLAP * LEAST_OVERLAP && hidden > HIDDEN_SHARE * shows) lain.push_back(thing.thing->name);
    }
    if (!lain.empty()) faults.push_back(Format("the button {0} lies on {1}", object.Path(), Join(lain, ", ")));
    for (const Text& text : texts) {
      if (AreKin(*text.object, object) || (isBacking && text.object->IsWithin(*group))) continue;
      if (IsMeant(shot, *text.object, object)) continue;
      for (const Box& line : text.lines) {
        const Box where = line.Meet(shown);
        if (where.IsEmpty()) continue;
        // Both show there: neither lies under something that covers it.
        if (!seenIn(text, where)) continue;
        if (!buttonless) buttonless = redrawing.Without(object);
        if (Changed(*buttonless, bare, where, SHOWS_THROUGH) < LEAST_OVERLAP * LEAST_OVERLAP) continue;
        faults.push_back(Format("{0} lies on the button {1}", Quoted(text), object.Path()));
        break;
      }
    }
  }

  for (const Text& text : texts) {
    // A first look takes all that lies under each letter; a text that fails it is looked at again where its own
    // letters show, which leaves out what covers part of it.
    if (!Judge(text, bare).IsPoor()) continue;
    const Judgement closer = Judge(text, bare, &redrawing.Alone(text));
    if (!closer.IsPoor()) continue;
    faults.push_back(Format("{0} has a contrast of {1:F1}:1 ({2} on {3})", Quoted(text), closer.worst, Hex(closer.text),
                            Hex(closer.under)));
  }
  return faults;
}

}  // namespace tilehaven::sim
