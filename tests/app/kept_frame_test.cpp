// The window draws only what changed since its last frame. Along the whole script of screens, in each language, the
// kept frame is brought up to date from the changes since the last picture whenever the script has taken one, and
// compared with the whole frame drawn afresh.
#include <filesystem>
#include <fstream>

#include "base/format.h"
#include "base/text.h"
#include "engine/render/bitmap.h"
#include "engine/render/display.h"
#include "platform/files.h"
#include "sim/driver/screenshot.h"
#include "sim/player/game.h"
#include "sim/player/script.h"
#include "support/paths.h"
#include "support/temp_folder.h"

namespace tilehaven::app {
namespace {

// Pixels that differ by more than a step of a channel.
int Differing(const engine::Bitmap& a, const engine::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return a.Width() * a.Height() + 1;
  int count = 0;
  for (size_t i = 0; i < a.Pixels().size(); ++i) {
    const engine::Pixel p = a.Pixels()[i];
    const engine::Pixel q = b.Pixels()[i];
    const auto apart = [](uint8_t x, uint8_t y) { return std::abs(int{x} - int{y}) > 1; };
    count += apart(p.r, q.r) || apart(p.g, q.g) || apart(p.b, q.b);
  }
  return count;
}

void Save(const engine::Bitmap& picture, const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = picture.EncodePng();
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
}

size_t FilesIn(const std::filesystem::path& folder) {
  if (!std::filesystem::exists(folder)) return 0;
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class KeptFrame : public testing::TestWithParam<std::string> {
 protected:
  // Its world is made anew at each restart.
  void Watch() {
    game.world.On(engine::Phase::Input).Subscribe(&watch, [this] { Step(); });
  }

  void Step() {
    engine::Renderer& renderer = sim::UseRenderer();
    const size_t shots = FilesIn(folder.Path());
    // Only then, which keeps the test quick and lets the changes between two pictures pile up.
    if (shots == shotsSeen) return;
    shotsSeen = shots;
    // Since the picture the frame has only begun.
    renderer.DrawChanges();
    const engine::Bitmap kept = renderer.ReadKept();
    const engine::Bitmap whole = renderer.Capture();
    const int differing = Differing(kept, whole);
    EXPECT_EQ(differing, 0) << "after picture " << shots;
    if (differing > 0) {
      const std::filesystem::path faults = test::SourceDir() / "build/kept_frames" / GetParam();
      std::filesystem::create_directories(faults);
      Save(kept, faults / Format("{0}_kept.png", shots));
      Save(whole, faults / Format("{0}_whole.png", shots));
    }
    ++compared;
  }

  test::TempFolder folder;
  sim::Game game{{.language = GetParam()}};
  Lifetime watch;
  size_t shotsSeen = 0;
  int compared = 0;
};

TEST_P(KeptFrame, IsTheWholeFrameAtEveryPictureOfTheScreens) {
  const std::string script = platform::ReadFile(test::SourceDir() / "tests/scripts/screens.txt").value();
  std::vector<std::string> parts = {""};
  for (const std::string& line : Split(script, '\n')) {
    if (line == "restart") {
      parts.emplace_back();
    } else {
      parts.back() += line + '\n';
    }
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) game.Restart();
    Watch();
    sim::RunScript(game, parts[i], folder.Path());
  }
  game.RunFrames();
  EXPECT_GE(compared, 50);
}

INSTANTIATE_TEST_SUITE_P(Languages, KeptFrame, testing::Values("loc_en", "loc_cn", "loc_tw"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace tilehaven::app
