/*
 * Packs requests, passes them to the in-process server over HTTP or a socket, and decodes what
 * comes back. An HTTP reply is the return value, while socket texts queue in inbox until Take
 * decodes the oldest. Connect must come before Emit, and a login before Pack, which puts playerID
 * and the login into the packet.
 */
#include "standin/guest.h"

#include "model/codec/codec_util.h"
#include "model/codec/packets.h"

namespace tilehaven::test {

using model::RequestPacket;
using model::response::ResponseLogin;

model::request::RequestLogin GuestLogin(const std::string& token) {
  return {"GUEST", token, model::CodecUtil::Sha1(token), "Linux", "device", "Unknown", std::nullopt};
}

Response Unpack(const std::string& packet) { return model::ResponsePacket::FromData(packet)->GetMessage(); }

// venue is declared ahead of the two references, so it exists when they are bound to it.
Guest::Guest(standin::ServerOptions options)
    : venue(std::make_shared<Venue>(options)), world(venue->world), link(venue->link) {}

Guest::Guest(const Guest& host, const std::string& token)
    : venue(host.venue), world(venue->world), link(venue->link), login(GuestLogin(token)) {}

platform::HttpResponse Guest::Post(const std::string& path, const std::string& body) {
  return world.Http().SendAndWait(
      platform::HttpRequest::Post("127.0.0.1:1" + path, body, "text/plain", std::chrono::seconds(10)));
}

Shared<ResponseLogin> Guest::LogIn() {
  const std::string path = "/requestLogin";
  const auto reply = Unpack(Post(path, RequestPacket(login, path).ToData().value()).body).As<ResponseLogin>();
  // A login reply without player data leaves playerID as it was.
  if (reply->responsePlayerData) playerID = model::Player::FromData(reply->responsePlayerData)->_id;
  return reply;
}

std::string Guest::Pack(const model::RequestMessage& request) const {
  return RequestPacket(request, playerID, login.ToData()).ToData().value();
}

void Guest::Connect() {
  // The handler holds this, so the guest must stay in place while its socket lives.
  const auto collect = [this](const std::string&, const std::string& text) { inbox.push_back(text); };
  socket.emplace("127.0.0.1:2", std::chrono::seconds(5), platform::SocketHandlers{.onEvent = collect});
  socket->Connect();
  Wait(0);
}

Shared<ResponseLogin> Guest::LogInOverSocket() {
  Connect();
  Emit(login, "requestLogin");
  const auto reply = Take().As<ResponseLogin>();
  // Player() is whoever logged in last, so this must be read before another guest logs in.
  playerID = Player()._id;
  return reply;
}

void Guest::Emit(const model::RequestMessage& request, const std::string& event) {
  socket->Emit(event, RequestPacket(socket->Id(), request).ToData().value());
  Wait(0);
}

Response Guest::Take() {
  if (inbox.empty()) return nullptr;
  const std::string packet = std::move(inbox.front());
  inbox.pop_front();
  return Unpack(packet);
}

}  // namespace tilehaven::test
