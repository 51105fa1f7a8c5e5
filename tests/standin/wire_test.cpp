/*
 * Checks how responses are put into packets, standard or quick, and read back. Repacking a quick
 * packet must give exactly the bytes of the standard one, whether through the free function or
 * through a Packer. The Packer remembers its last packet, and the tests hold its answers for that
 * one against those for packets it has to decode. Messages are compared by their JSON, packets
 * byte by byte.
 */
#include "standin/link/wire.h"

#include <gtest/gtest.h>

#include "model/codec/codec_util.h"
#include "model/codec/json_util.h"
#include "model/config/game_config.h"
#include "model/messages/login_messages.h"
#include "standin/setup.h"
#include "support/log_watch.h"

namespace tilehaven::test {
namespace {

using model::JsonUtil;
using model::ResponsePacket;
using standin::Packing;

// A small message is stored, a large one deflated.
TEST(StandinWire, AQuickPacketHoldsTheSameTextAndRepacksToTheStandardOne) {
  model::response::ResponseGameConfig small;
  small.requestID = "small";
  model::response::ResponseGameConfig large;
  large.responseGameConfig = standin::Setup::Load().config;
  for (const auto* reply : {&small, &large}) {
    SCOPED_TRACE(reply->requestID);
    const std::string standard = standin::EncodeResponse(*reply);
    const std::string quick = standin::EncodeResponse(*reply, Packing::Quick);

    EXPECT_NE(quick, standard);
    // The size tells which was done: the small packet is no shorter than its JSON, while the large
    // one is.
    EXPECT_EQ(quick.size() < JsonUtil::ToJson(*reply).size(), reply == &large);
    EXPECT_EQ(JsonUtil::ToJson(ResponsePacket::FromData(quick)->GetMessage()), JsonUtil::ToJson(*reply));
    EXPECT_EQ(standin::Repack(quick), standard);
    // A standard packet passes through Repack unchanged, so it does no harm to repack twice.
    EXPECT_EQ(standin::Repack(standard), standard);
  }
  // Nothing at all may be logged, not even while the setup loads.
  EXPECT_TRUE(LogLines().empty());
}

TEST(StandinWire, ThePackerReadsAndRepacksItsLastPacketAsAnyOther) {
  standin::Packer packer;
  const auto first = MakeShared<model::response::ResponseGameConfig>();
  first->requestID = "first";
  // A copy, so that `first` keeps its own ID and stays without a configuration.
  const auto last = MakeShared<model::response::ResponseGameConfig>(*first);
  last->requestID = "last";
  last->responseGameConfig = standin::Setup::Load().config;
  // The order matters: packing `last` afterwards displaces this packet from the packer's memory.
  const std::string earlier = packer.Pack(first, Packing::Standard);
  const std::string latest = packer.Pack(last, Packing::Quick);

  // Three cases must read alike: the remembered packet, the displaced one, and one that this
  // packer did not make.
  EXPECT_EQ(JsonUtil::ToJson(packer.Unpack(latest)), JsonUtil::ToJson(*last));
  EXPECT_EQ(JsonUtil::ToJson(packer.Unpack(earlier)), JsonUtil::ToJson(*first));
  EXPECT_EQ(JsonUtil::ToJson(packer.Unpack(standin::EncodeResponse(*last))), JsonUtil::ToJson(*last));
  EXPECT_EQ(packer.Repack(latest), standin::EncodeResponse(*last));
  EXPECT_EQ(packer.Repack(earlier), standin::EncodeResponse(*first));
  // Only the last is known as itself.
  EXPECT_EQ(packer.Packed(latest).Get(), last.Get());
  EXPECT_EQ(*packer.PackedJson(latest), JsonUtil::ToJson(*last));
  // For a displaced packet both lookups come back empty, though Unpack still reads it, as above.
  EXPECT_FALSE(packer.Packed(earlier));
  EXPECT_FALSE(packer.PackedJson(earlier));
}

// A login's texts are compressed too: quick ones turn standard again when the login is repacked, and only then.
TEST(StandinWire, AQuickTextIsStandardInItsResponseRepacked) {
  // The configuration merely serves as a long text; the test does not read it as a player.
  const std::string json = JsonUtil::ToJson(standin::Setup::Load().config);
  for (const Packing packing : {Packing::Standard, Packing::Quick}) {
    SCOPED_TRACE(static_cast<int>(packing));
    standin::Packer packer;
    const auto login = MakeShared<model::response::ResponseLogin>();
    login->requestID = "login";
    login->responsePlayerData = packer.Compress(json, packing);
    model::response::ResponseLogin standard = *login;
    standard.responsePlayerData = model::CodecUtil::CompressAsString(json);
    EXPECT_EQ(model::CodecUtil::DecompressAsString(login->responsePlayerData.value()), json);
    // Only the quick text differs from the standard one, although both decompress to the same
    // JSON.
    EXPECT_EQ(login->responsePlayerData == standard.responsePlayerData, packing == Packing::Standard);

    // Here the quick text inside is replaced too: the expected packet is encoded from the copy
    // that holds the standard text.
    EXPECT_EQ(packer.Repack(packer.Pack(login, Packing::Quick)), standin::EncodeResponse(standard));
    // A second login with the same text keeps it as it is, and only the outer packing turns
    // standard.
    const auto later = MakeShared<model::response::ResponseLogin>(*login);
    EXPECT_EQ(packer.Repack(packer.Pack(later, Packing::Quick)), standin::EncodeResponse(*later));
  }
}

}  // namespace
}  // namespace tilehaven::test
