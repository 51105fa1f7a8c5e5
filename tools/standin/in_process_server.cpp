/*
 * Puts a server behind the virtual platform's HTTP and sockets, in the client's own process, and
 * lets messages go astray on the way. Both roads ask Decide for a message's fate: ServeHttp for a
 * request and then for its answer, Carry for each event on a socket, which Arrive hands over when
 * its timer fires. A listener in onMessage chooses first, and chance only where it chose Deliver.
 * Chance is one seeded generator, so its draws depend on the order in which messages come.
 */
#include "standin/in_process_server.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/run_state_fwd.h"
#include "model/codec/json_util.h"
#include "model/messages/login_messages.h"
#include "model/messages/response_status.h"
#include "platform/net/socket_frame.h"
#include "sim/doubles/virtual_platform.h"
#include "standin/link/connection.h"
#include "standin/link/wire.h"

namespace tilehaven::standin {

using platform::HttpResponse;
using platform::SocketFrame;

// One socket connection. The end's handlers own it.
struct InProcessServer::Line {
  std::shared_ptr<sim::ServerEnd> end;
  // Empty at first, since the connection's callback needs a line that already exists.
  std::optional<Connection> connection;
  std::array<TimeSpan, 2> clearAt;  // When the last message arrives: at the server, and at the client.
};

// Parses the JSON on the first call and keeps the result, so a listener that only looks costs no
// parsing, and later calls see the same object with its changes.
Shared<model::Model> Message::Own() const {
  if (!own && json) own = model::JsonUtil::FromJson<model::ResponseMessage>(*json);
  return own;
}

InProcessServer::InProcessServer(sim::VirtualPlatform& world, const ServerOptions& options)
    : server(options),
      http(world.Http().weak_from_this()),
      network(world.Network().weak_from_this()),
      random(platform::SeededRandom(options.seed).Bits()) {
  world.Http().handler = [this](const platform::HttpRequest& request) { return ServeHttp(request); };
  world.Network().onAccept = [this](const std::shared_ptr<sim::ServerEnd>& end) { Accept(end); };
}

// The handlers set in the constructor capture this, so they must go before the server does. The
// platform's parts are held weakly because they may be gone first.
InProcessServer::~InProcessServer() {
  Cut();
  if (const auto alive = http.lock()) alive->handler = nullptr;
  if (const auto alive = network.lock()) alive->onAccept = nullptr;
}

void InProcessServer::Cut() {
  // The list is emptied before the first Close, so whatever a closing end sets off cannot disturb
  // the loop.
  for (const auto& weak : std::exchange(ends, {})) {
    if (const auto end = weak.lock()) end->Close("Connection reset");
  }
}

void InProcessServer::Kick() {
  for (const auto& weak : ends) {
    // Sent straight to the end, past Carry: it meets no fault and does not wait behind delayed
    // messages.
    if (const auto end = weak.lock()) end->Send(SocketFrame::Of(SocketFrame::Kind::Disconnect).Encode());
  }
}

int InProcessServer::OpenConnections() const {
  return static_cast<int>(
      std::ranges::count_if(ends, [](const auto& weak) { return !weak.expired() && weak.lock()->IsOpen(); }));
}

sim::HttpReply InProcessServer::ServeHttp(const platform::HttpRequest& request) {
  if (!reachable) return HttpResponse::NetworkError("Connection refused");
  const std::string target = platform::NetAddress::ParseHttp(request.url).value().target;
  const std::string path = target.substr(0, target.find('?'));
  const bool post = request.method == platform::HttpMethod::Post;
  HttpAnswer answer{.body = request.body};
  TimeSpan delay;
  // The first pass takes the request to the server, the second takes the answer back, and
  // answer.body holds whichever is under way. A Drop or Cut on the first pass means that the
  // server never saw the request; on the second it has already acted on it, though the client
  // hears nothing of that.
  for (const bool toClient : {false, true}) {
    const Fate fate = post && answer.status == 200 ? Decide(answer.body, toClient, false) : Fate::Deliver;
    if (fate == Fate::Drop) return sim::HttpReply::Silence();
    if (fate == Fate::Cut) return HttpResponse::NetworkError("Connection reset");
    // Each way can add its own wait: with a duration of 5 s, a request and an answer both delayed
    // take 10 s.
    if (fate == Fate::Delay) delay += faults.duration;
    // Harmed as the standard packing would be, as on the socket.
    if (fate == Fate::Corrupt && answer.packing == Packing::Quick) answer.body = server.packer.Repack(answer.body);
    if (fate == Fate::Corrupt) Corrupt(answer.body);
    if (!toClient && fate == Fate::Unauthorized) {
      answer = {.body = server.packer.Pack(Unauthorized(answer.body), Packing::Quick), .packing = Packing::Quick};
    } else if (!toClient) {
      // The packet is a copy because serving overwrites answer: a repeated request must be served
      // from the request again, not from the first answer. The client gets the last answer.
      Serve(fate, [&, packet = answer.body] { answer = server.ServeHttp(path, post, packet, Packing::Quick); });
    }
  }
  return {HttpResponse::Answer(answer.status, std::move(answer.body)), delay};
}

Shared<model::ResponseMessage> InProcessServer::Unauthorized(std::string_view packet) {
  const auto reply = MakeShared<model::response::ResponseUnauthorized>();
  reply->responseServerTime = server.Now();
  // A request that cannot be read gets its reply without a request ID.
  if (const auto incoming = server.requests.Read(packet)) reply->requestID = incoming->request->requestID;
  reply->responseStatus = EnumName(model::CommonResponseStatus::ERR_UNAUTHORIZED);
  return reply;
}

void InProcessServer::Accept(const std::shared_ptr<sim::ServerEnd>& end) {
  if (!reachable) return end->Close("Connection refused");
  const auto protocol = Connection::ProtocolOf(end->Address().target);
  if (!protocol) return end->Decline(Connection::UNSUPPORTED);
  std::erase_if(ends, [](const auto& weak) { return weak.expired(); });
  ends.push_back(end);
  const auto line = std::make_shared<Line>();
  line->end = end;
  end->onMessage = [this, line](const std::string& message) { Carry(line, message, false); };
  // The client reads stored blocks as it reads deflated ones, and both ends spend far less on them.
  line->connection.emplace(
      server, *protocol, "",
      [this, weak = std::weak_ptr(line)](std::string message, SocketFrame frame) {
        // The line owns the connection and with it this callback, so a strong pointer here would
        // keep the line alive through itself.
        Carry(weak.lock(), std::move(message), true, std::move(frame));
      },
      Packing::Quick);
}

void InProcessServer::Carry(const std::shared_ptr<Line>& line, std::string message, bool toClient,
                            std::optional<SocketFrame> frame) {
  if (!line->end->IsOpen()) return;
  Fate fate = Fate::Deliver;
  if (!frame) frame = SocketFrame::Decode(message);
  // Frames of other kinds, and messages that do not decode, always pass unharmed and draw nothing
  // from chance.
  if (frame && frame->kind == SocketFrame::Kind::Event) {
    fate = Decide(frame->text, toClient, true);
    // Harmed as the standard packing would be, so that the client fails on the same letter as ever.
    if (fate == Fate::Corrupt && toClient) frame->text = server.packer.Repack(frame->text);
    if (fate == Fate::Corrupt) Corrupt(frame->text);
    // The fate may have changed the text inside the frame, so the message is encoded anew from it.
    if (fate != Fate::Deliver) message = frame->Encode();
  }
  if (fate == Fate::Drop) return;

  TimeSpan& clearAt = line->clearAt[toClient];
  const TimeSpan now = Use<platform::Clock>().SinceStart();
  // A message never arrives before an earlier one of its direction. With a duration of 5 s, one
  // delayed at 10 s arrives at 15 s, and one sent plainly at 12 s is held until 15 s too.
  clearAt = std::max(clearAt, fate == Fate::Delay ? now + faults.duration : now);
  // Even without a wait this goes through the clock, so that a cut never ends a connection inside the server's call.
  const Callback<> arrive{this, [=, this] { Arrive(*line, message, toClient, fate); }};
  Use<platform::Timer>().Start(clearAt - now, arrive);
}

void InProcessServer::Arrive(Line& line, const std::string& message, bool toClient, Fate fate) {
  if (fate == Fate::Cut) line.end->Close("Connection reset");
  // Also catches an end that closed while the message was waiting on its timer.
  if (!line.end->IsOpen()) return;
  if (toClient) {
    line.end->Send(message);
    if (fate == Fate::Repeat) line.end->Send(message);
    return;
  }
  Serve(fate, [&] {
    if (!line.connection->Receive(message)) line.end->Close();
  });
}

void InProcessServer::Serve(Fate fate, const std::function<void()>& serve) {
  const bool wasRefusing = server.refusing;
  // Refusal lasts for this one message, its repeat included, and a refusal that was already
  // switched on stays on afterwards.
  server.refusing = wasRefusing || fate == Fate::Refuse;
  serve();
  if (fate == Fate::Repeat) serve();
  server.refusing = wasRefusing;
}

Fate InProcessServer::Decide(std::string& packet, bool toClient, bool overSocket) {
  Fate fate = Fate::Deliver;
  // A copy, so the listener may replace onMessage while it runs.
  if (const auto hear = onMessage) {
    Message message;
    message.toClient = toClient;
    message.overSocket = overSocket;
    // Most often the response that the server has just packed: it is read again only for a look that may change it.
    if (toClient && (message.record = server.packer.Packed(packet))) {
      message.json = server.packer.PackedJson(packet);
    } else if (toClient) {
      message.record = message.own = server.packer.Unpack(packet);
    } else if (const auto incoming = server.requests.Read(packet)) {
      // A request that cannot be read still reaches the listener, with no record.
      message.record = message.own = incoming->request;
    }
    fate = hear(message);
    if (fate == Fate::Alter) packet = EncodeResponse(*message.As<model::ResponseMessage>());
  }
  // Deliver from the listener leaves the message to chance; another choice stands, and takes no
  // draw.
  if (fate == Fate::Deliver) fate = DrawFate();
  // Only a request can be refused, and only over HTTP answered unread.
  if (fate == Fate::Deliver || (fate == Fate::Refuse && toClient) ||
      (fate == Fate::Unauthorized && (toClient || overSocket))) {
    return Fate::Deliver;
  }

  // Reached only by fates that apply to this message, so a refusal drawn for an answer is not
  // counted, while an alteration is.
  ++faultCount;
  lastFault = Use<platform::Clock>().SinceStart();
  // Only the message that begins maintenance starts the timer, so a second one neither prolongs it
  // nor ends it early. The message itself still travels on.
  if (fate == Fate::Maintenance && !std::exchange(server.maintenance, true)) {
    Use<platform::Timer>().Start(faults.duration, Callback<>(this, [this] { server.maintenance = false; }));
  }
  return fate;
}

Fate InProcessServer::DrawFate() {
  const std::pair<Fate, double> chances[] = {{Fate::Drop, faults.drop},
                                             {Fate::Repeat, faults.repeat},
                                             {Fate::Delay, faults.delay},
                                             {Fate::Corrupt, faults.corrupt},
                                             {Fate::Cut, faults.cut},
                                             {Fate::Refuse, faults.refuse},
                                             {Fate::Maintenance, faults.maintenance}};
  // One draw serves all the chances, laid end to end. With drop 0.1 and repeat 0.2, a draw of 0.25
  // leaves 0.15 after drop and falls below zero at repeat, which is chosen. What no chance covers
  // is delivered.
  double draw = random.Double();
  for (const auto& [fate, chance] : chances) {
    if ((draw -= chance) < 0) return fate;
  }
  return Fate::Deliver;
}

// Either the text is cut short, and is no JSON, or a letter changes, and it does not inflate.
void InProcessServer::Corrupt(std::string& packet) {
  if (packet.empty()) return;
  // The place lies in the first half, so cutting there always loses text: of 10 letters at most 5
  // remain.
  const auto place = static_cast<size_t>(random.Int64(0, std::ssize(packet) / 2));
  if (random.Chance(0.5)) return packet.resize(place);
  // An A becomes B and anything else A, so the letter is sure to differ.
  packet[place] = packet[place] == 'A' ? 'B' : 'A';
}

}  // namespace tilehaven::standin
