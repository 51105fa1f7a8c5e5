// The server's side of one socket.io connection, on anything that carries whole messages.
#pragma once

#include <functional>
#include <string>

#include "standin/server.h"

namespace tilehaven::standin {

class Connection final : public Tracked {
 public:
  // Greets the client at once.
  Connection(Server& server, std::function<void(std::string)> send);

  // False once the client has said goodbye.
  bool Receive(const std::string& message);

 private:
  void Serve(const std::string& event, const std::string& text);
  void Emit(std::string event, const model::ResponseMessage& response);

  Handle<Server> server;
  std::function<void(std::string)> send;
  std::string id;
  Shared<Account> account;
  std::string lastRequestID;
};

}  // namespace tilehaven::standin
