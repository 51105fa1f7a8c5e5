// Decoding the largest message of a session, against the work that no decoder could avoid.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <simdjson.h>
#include <zlib.h>

#include "base/run_state_fwd.h"
#include "model/codec/packets.h"
#include "model/match/match.h"
#include "model/match/match_action_prompt.h"
#include "model/match/match_meld.h"
#include "model/match/match_player.h"
#include "model/match/response_match_action.h"
#include "model/messages/match_messages.h"
#include "sim/doubles/virtual_platform.h"

namespace tilehaven::model {
namespace {

using response::ResponseMatchAction;

constexpr int SEATS = 3;
constexpr int STEPS = 60;

platform::Random& Chance() { return Use<platform::Random>(); }
// A time at most ten minutes from the platform's clock. Both this and the chance above come from
// the platform in use, so a VirtualPlatform must be alive when messages are built.
DateTime Soon() { return Use<platform::Clock>().Now().AddMilliseconds(Chance().Int(0, 600'000)); }

Shared<Tile> AnyTile() {
  const int id = Chance().Int(0, 64);
  // Four ids in a row share a suit and differ in the last number: id 13 gives tile 14, the suit at
  // index 4 and the number 1. Index 0 of the suits is never taken. Tiles are drawn independently,
  // so a hand may hold the same one twice.
  return MakeShared<Tile>(id + 1, EnumValues<TileSuit>().at(id / 4 + 1), id % 4);
}

TileList AnyTiles(int count) {
  TileList tiles(count);
  std::ranges::generate(tiles, AnyTile);
  return tiles;
}

Shared<MatchActionPrompt> Prompt(int seat, int tileCount) {
  const Shared<MatchActionPrompt> prompt = MatchActionPrompt::Create();
  prompt->promptID = Chance().Guid();
  prompt->promptPlayerSeat = seat;
  prompt->promptAction = "DISCARD";
  prompt->promptTiles = AnyTiles(tileCount);
  prompt->promptCountdown = 15'000;
  return prompt;
}

Shared<ResponseMatchAction> Step(int sequence) {
  const auto step = response::Create<ResponseMatchAction>("SUCCESS");
  step->responseServerTime = Soon();
  step->responseSequence = sequence;
  // Seats take turns by the remainder: in step 4 seat 1 discards and seat 2 draws.
  step->responseActionPlayerSeat = sequence % SEATS;
  step->responseActionAction = "DISCARD";
  step->responseActionDiscardTile = AnyTile();
  step->responseDrawtilePlayerSeat = (sequence + 1) % SEATS;
  step->responseDrawtileDrawnTile = AnyTile();
  for (int seat = 0; seat < SEATS; ++seat) {
    const auto update = MakeShared<ResponseMatchAction::MatchPlayerUpdate>();
    // Only the seat that draws gets a prompt, hints and a time limit. The others still get an
    // update, with nothing filled in, so each step carries three.
    if (seat == step->responseDrawtilePlayerSeat) {
      update->matchActionPrompts = {Prompt(seat, 14)};
      update->hintSuitsRemaining = {{"DOT3", 2}, {"EAST", 1}};
      update->timeoutDate = Soon();
    }
    step->responseMatchPlayerUpdates[seat] = update;
  }
  return step;
}

std::string FinishedMatchEnvelope() {
  const Shared<Match> match = Match::Create();
  match->matchEndDate = Soon();
  match->matchWinPrompt = Prompt(0, 14);
  for (int seat = 0; seat < SEATS; ++seat) {
    const Shared<MatchPlayer> player = MatchPlayer::Create();
    player->matchPlayerID = Chance().Guid();
    player->matchPlayerStartingTiles = AnyTiles(13);
    player->matchPlayerInhand = AnyTiles(10);
    // The 60 steps shared by three seats: 20 discards each.
    player->matchPlayerDiscarded = AnyTiles(STEPS / SEATS);
    player->matchPlayerMelds = {MakeShared<MatchMeld>(0, MeldCriteria::PONG, AnyTiles(3))};
    // Players are found in two steps, from the generated id to the seat and from the seat to the
    // player, so both maps must be filled with the same seat.
    match->matchPlayerSeats[player->matchPlayerID] = seat;
    match->matchPlayers[seat] = player;
  }
  for (int sequence = 1; sequence <= STEPS; ++sequence) match->matchActions.push_back(Step(sequence));

  const auto snapshot = response::Create<response::ResponseMatchState>("SUCCESS");
  snapshot->responseMatch = match;
  return ResponsePacket(*snapshot).ToData().value();
}

void Snapshot(benchmark::State& state) {
  const sim::VirtualPlatform platform;
  // Built once, outside the timed loop and after the platform that it draws its ids and times
  // from.
  const std::string envelope = FinishedMatchEnvelope();
  for (auto _ : state) {
    const auto snapshot = ResponsePacket::FromData(envelope)->GetMessage().As<response::ResponseMatchState>();
    // Reading the steps back shows that the whole message was decoded, so a decoder cannot look
    // fast by dropping some.
    if (snapshot->responseMatch->matchActions.size() != STEPS) state.SkipWithError("steps were lost");
  }
}
BENCHMARK(Snapshot)->Name("Decode/Snapshot")->Unit(benchmark::kMicrosecond);

// The libraries alone, on buffers that are made once.
class BareDecoder {
 public:
  simdjson::dom::element Parse(std::string_view data) {
    // The first and last characters are left out, and the rest is decoded from Base64. The
    // result's size counts padding as zero bytes, up to two, which follow the end of the
    // compressed stream.
    const int streamSize = EVP_DecodeBlock(stream.data(), reinterpret_cast<const uint8_t*>(data.data() + 1),
                                           static_cast<int>(data.size() - 2));
    // uncompress reads this as the room it has and overwrites it with the size it wrote, so it
    // must be set anew for each call. The room held back is the padding that simdjson may read
    // beyond the text.
    jsonSize = json.size() - simdjson::SIMDJSON_PADDING;
    if (uncompress(json.data(), &jsonSize, stream.data(), streamSize) != Z_OK) throw Error("the stream is broken");
    // With false the parser reads the buffer in place and makes no copy. The element belongs to
    // the parser and is valid only until the next Parse of this object.
    return parser.parse(json.data(), jsonSize, false).value();
  }

  uLongf JsonSize() const { return jsonSize; }

 private:
  Bytes stream = Bytes(1 << 20);
  Bytes json = Bytes(1 << 20);
  uLongf jsonSize = 0;
  simdjson::dom::parser parser;
};

void SnapshotFloor(benchmark::State& state) {
  const sim::VirtualPlatform platform;
  const std::string envelope = FinishedMatchEnvelope();
  // Two decoders, because the message is a string inside the parsed packet, which must stay valid
  // while the message is decoded.
  BareDecoder packet;
  BareDecoder message;
  for (auto _ : state) {
    benchmark::DoNotOptimize(message.Parse(packet.Parse(envelope)["responseMessageData"].get_string().value()));
  }
  state.counters["json_bytes"] = static_cast<double>(message.JsonSize());
}
// The summary in main.cpp finds this benchmark and the one above by name, and leaves their ratio
// out if either is missing.
BENCHMARK(SnapshotFloor)->Name("Decode/SnapshotFloor")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tilehaven::model
