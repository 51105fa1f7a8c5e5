#include "standin/link/variation.h"

#include <gtest/gtest.h>
#include <re2/re2.h>

#include <algorithm>
#include <set>

#include "model/codec/codec_util.h"
#include "model/codec/json_util.h"
#include "model/config/config_currency.h"
#include "model/config/game_config.h"
#include "model/messages/login_messages.h"
#include "model/player/player.h"
#include "standin/link/wire.h"
#include "standin/setup.h"
#include "support/log_watch.h"

namespace tilehaven::test {
namespace {

using model::CodecUtil;
using model::GameConfig;
using model::JsonUtil;
using model::response::ResponseLogin;
using standin::Variation;
using standin::VariationKind;

// A login as the stand-in sends it, with the configuration and the player compressed inside.
struct Login {
  Login() {
    const standin::Setup setup = standin::Setup::Load();
    // The name of the class travels in the text: Read decodes the text as a plain ResponseMessage
    // and expects a ResponseLogin back.
    login._class = login.GetClass().Name();
    login.responseServerTime = DateTime(2026, 12, 18, 11, 4, 46, 123, DateTimeKind::Utc);
    login.responseGameConfigData = CodecUtil::CompressAsString(JsonUtil::ToJson(*setup.config));
    login.responsePlayerData = CodecUtil::CompressAsString(JsonUtil::ToJson(*setup.newPlayer));
    // Written last, as a later change to `login` would not reach the text.
    json = JsonUtil::ToJson(login);
  }

  // The first text that the variation changes, with the note of its change.
  std::pair<std::string, Variation::Note> Varied(VariationKind kind, uint64_t seed) const {
    // One Variation is offered the same text up to 100 times, since a call may leave it as it was.
    // The first result that differs is returned, and Count must then be 1, so attempts that
    // changed nothing do not count.
    Variation variation;
    variation.Configure({kind}, seed);
    std::optional<Variation::Note> note;
    variation.onVary = [&](const Variation::Note& heard) { note = heard; };
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string varied = variation.Vary(json, login.GetClass());
      if (varied != json) {
        EXPECT_EQ(variation.Count(), 1);
        // A change that was not reported through onVary makes `value` throw, which ends the test.
        return {varied, note.value()};
      }
    }
    ADD_FAILURE() << "never varied";
    // The failure is recorded by now; the unchanged text lets the caller run on to its own checks.
    return {json, {}};
  }

  ResponseLogin login;
  std::string json;
};

// What the client reads from it, each part written again as the codec writes it.
struct Read {
  explicit Read(const std::string& json) {
    const auto message = JsonUtil::FromJson<model::ResponseMessage>(json);
    const auto* login = dynamic_cast<const ResponseLogin*>(message.Get());
    EXPECT_TRUE(login);
    // A constructor cannot use ASSERT_TRUE, hence the return by hand. The three parts then stay
    // empty.
    if (!login) return;
    // The compressed fields are cleared in a copy, so that `outer` covers only the message's own
    // members. With them in, members reordered inside the player would also show as a difference
    // here.
    ResponseLogin bare = *login;
    bare.responseGameConfigData.reset();
    bare.responsePlayerData.reset();
    outer = JsonUtil::ToJson(bare);
    config = JsonUtil::ToJson(GameConfig::FromData(login->responseGameConfigData));
    player = JsonUtil::ToJson(JsonUtil::DecompressJson<model::Player>(login->responsePlayerData));
  }
  // Compares the three written texts. Two unreadable messages would be equal, with all parts
  // empty, but each has already failed the test in its constructor.
  bool operator==(const Read&) const = default;

  std::string outer;
  std::string config;
  std::string player;
};

TEST(StandinVariation, KindsAreReadByNameAndAllIsEachOnce) {
  EXPECT_EQ(standin::ParseVariationKinds("all").size(), 11u);
  // A repeated name counts once, and the result follows the order of the kinds, not that of the
  // text: "enum,drop,enum" gives Drop, then Enum.
  EXPECT_EQ(standin::ParseVariationKinds("enum,drop,enum"), (std::vector{VariationKind::Drop, VariationKind::Enum}));
  EXPECT_EQ(standin::NamesOf(standin::ParseVariationKinds("nullitem,datecolon")), "nullitem,datecolon");
  // Since "all" already includes drop, the set is the full one and is named as such.
  EXPECT_EQ(standin::NamesOf(standin::ParseVariationKinds("drop,all")), "all");
  EXPECT_TRUE(standin::ParseVariationKinds("").empty());
  // One unknown name refuses the whole list, although "drop" before it is valid.
  EXPECT_THROW(standin::ParseVariationKinds("drop,nulls"), Error);
}

// The client reads just what the server meant, though the text differs.
TEST(StandinVariation, AChangeThatKeepsTheMeaningReadsAsTheServersRecord) {
  const Login sent;
  const Read meant(sent.json);
  for (const VariationKind kind :
       {VariationKind::Drop, VariationKind::Unknown, VariationKind::Reorder, VariationKind::DateColon}) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(Format("{0}, seed {1}", standin::NameOf(kind), seed));
      const auto [varied, note] = sent.Varied(kind, seed);
      EXPECT_FALSE(note.changesMeaning);
      EXPECT_EQ(Read(varied), meant);
    }
  }
  // Loading, varying and reading may log nothing but the variation's own lines, so a complaint
  // about an unknown member would fail here.
  for (const std::string& line : LogLines()) EXPECT_TRUE(line.starts_with("Stand-in: varied ")) << line;
}

TEST(StandinVariation, AChangeOfMeaningIsOneThatTheProtocolAllows) {
  const Login sent;
  const Read meant(sent.json);
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(Format("seed {0}", seed));
    {
      // A section or a member of one is left out, and nothing else.
      const auto [varied, note] = sent.Varied(VariationKind::Section, seed);
      EXPECT_TRUE(note.changesMeaning);
      EXPECT_TRUE(note.where.starts_with("responseGameConfigData.")) << note.where;
      const Read read(varied);
      // The change must show in the configuration and leave the player alone, as the note's path
      // says.
      EXPECT_NE(read.config, meant.config) << note.where;
      EXPECT_EQ(read.player, meant.player);
    }
    {
      const auto [varied, note] = sent.Varied(VariationKind::Enum, seed);
      EXPECT_TRUE(note.changesMeaning);
      EXPECT_NE(Read(varied), meant);
      // The altered name has to survive decoding and encoding, in whichever compressed part it
      // landed. The closing quote ties the match to the end of a JSON string.
      EXPECT_NE((Read(varied).config + Read(varied).player).find("_LATER\""), std::string::npos);
    }
    {
      const auto [varied, note] = sent.Varied(VariationKind::Empty, seed);
      EXPECT_TRUE(note.changesMeaning);
      const Read read(varied);
      // The two parts are compared as one text, because the change may fall in either. The "[]"
      // below could also come from a list that was empty before, so this line is what shows the
      // change.
      EXPECT_NE(read.config + read.player, meant.config + meant.player);
      EXPECT_NE((read.config + read.player).find("[]"), std::string::npos);
    }
    {
      const auto [varied, note] = sent.Varied(VariationKind::EnumAdd, seed);
      EXPECT_TRUE(note.changesMeaning);
      const Read read(varied);
      // An addition can only lengthen the text, so the sum of both sizes must grow whichever part
      // took it.
      EXPECT_GT(read.config.size() + read.player.size(), meant.config.size() + meant.player.size());
    }
    {
      // A null among records, which the client reads as a null.
      const auto [varied, note] = sent.Varied(VariationKind::NullItem, seed);
      // The note does not count this as a change of meaning, yet the null stays visible in what is
      // read. So the test looks for it and does not expect equality with `meant`.
      EXPECT_FALSE(note.changesMeaning);
      const Read read(varied);
      // Matches a null only as an item of a list, as in "[null,{" or ",null]". A member that is
      // null has a colon before it and does not match.
      EXPECT_TRUE(RE2::PartialMatch(read.config + read.player, R"([\[,]null[,\]])")) << note.where;
    }
    {
      // The shop's free-form texts hold numbers as texts, which its reader takes as numbers.
      const auto [varied, note] = sent.Varied(VariationKind::NumText, seed);
      EXPECT_TRUE(note.where.ends_with("displayJson")) << note.where;
      // Joins the free-form texts of all exchanges with spaces dropped and quotes around numbers
      // removed, so {"x": "1.5"} and {"x":1.5} both become {"x":1.5}.
      const auto exchanges = [](const std::string& json) {
        std::string texts;
        const auto config = JsonUtil::FromJson<GameConfig>(json);
        for (const auto& [id, exchange] : config->configCurrency->configCurrencyExchanges) {
          std::string text = exchange->displayJson;
          std::erase(text, ' ');
          RE2::GlobalReplace(&text, R"re("(-?[0-9.]+)")re", R"(\1)");
          texts += text;
        }
        return texts;
      };
      // The configurations differ as written, but once the quotes around numbers are gone the
      // texts must be the same.
      EXPECT_NE(Read(varied).config, meant.config);
      EXPECT_EQ(exchanges(Read(varied).config), exchanges(meant.config));
    }
  }
}

// A guest's name is drawn from capitals, as enum names are written, but it names no enum.
TEST(StandinVariation, APlayersNameInCapitalsIsNoEnum) {
  ResponseLogin login;
  login._class = login.GetClass().Name();
  login.responsePlayerData = CodecUtil::CompressAsString(JsonUtil::ToJson(model::Player("p1", "NXONN")));
  const std::string json = JsonUtil::ToJson(login);
  Variation variation;
  variation.Configure({VariationKind::Enum}, 3);
  // Each attempt starts from the unchanged text and may pick another spot, so the name is checked
  // every time. An attempt that changes nothing passes as well.
  for (int attempt = 0; attempt < 50; ++attempt) {
    const std::string varied = variation.Vary(json, login.GetClass());
    EXPECT_EQ(JsonUtil::DecompressJson<model::Player>(JsonUtil::FromJson<ResponseLogin>(varied)->responsePlayerData)
                  ->playerName,
              "NXONN");
  }
}

TEST(StandinVariation, TheClockIsWholeHoursOffAndCountsOnce) {
  std::set<double> offsets;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Variation variation;
    variation.Configure({VariationKind::Clock}, seed);
    const double hours = variation.ClockOffset().TotalHours();
    // 5.0 hours would pass and 5.5 would not. The limits below rule out zero and allow up to 720
    // hours, which is 30 days, in either direction.
    EXPECT_EQ(hours, std::trunc(hours));
    EXPECT_GE(std::abs(hours), 1);
    EXPECT_LE(std::abs(hours), 720);
    EXPECT_EQ(variation.Count(), 1);
    offsets.insert(hours);
  }
  // Twenty seeds must give at least 11 different offsets: the seed has to matter, but a few chance
  // repeats are accepted.
  EXPECT_GT(offsets.size(), 10u);
}

// The link, and so the inspectors, read the record that the server meant; only the client gets the varied text.
TEST(StandinVariation, ThePackerSendsTheVariedTextButShowsTheServersRecord) {
  const Login sent;
  standin::Packer packer;
  packer.variation.Configure({VariationKind::Unknown}, 7);
  const auto login = MakeShared<ResponseLogin>(sent.login);
  // Tries again until something has been varied, as a single Pack may leave the text alone. Both
  // packings of a round are run even if the first one varied.
  for (int attempt = 0; attempt < 50 && packer.variation.Count() == 0; ++attempt) {
    for (const standin::Packing packing : {standin::Packing::Standard, standin::Packing::Quick}) {
      const int before = packer.variation.Count();
      const std::string packet = packer.Pack(login, packing);
      // What the packer remembers must be the original text and the very same object, whether or
      // not this packet was varied.
      EXPECT_EQ(*packer.PackedJson(packet), sent.json);
      EXPECT_EQ(packer.Packed(packet), login);
      const std::string received =
          *CodecUtil::DecompressAsString(model::ResponsePacket::FromData(packet)->responseMessageData.value());
      // The count must rise exactly when the text inside the packet differs from the one sent.
      EXPECT_EQ(packer.variation.Count() > before, received != sent.json);
      EXPECT_EQ(Read(received), Read(sent.json));
      // The packer's own Repack must keep the content of the packet. Both sides pass through the
      // free Repack, so the way of packing makes no difference.
      EXPECT_EQ(standin::Repack(packet), standin::Repack(packer.Repack(packet)));
    }
  }
  EXPECT_GT(packer.variation.Count(), 0);
}

}  // namespace
}  // namespace tilehaven::test
