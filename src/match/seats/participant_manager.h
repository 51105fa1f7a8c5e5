// The three seats, and the mapping between the server's seat numbers and the client's places on the screen: client
// seat 0 is the local player, 1 the next in turn (right) and 2 the one after (left).
#pragma once

#include <vector>

#include "base/ordered_map.h"
#include "engine/scene/scene_singleton.h"
#include "match/seats/participant_player.h"

namespace tilehaven::match {

class ParticipantManager final : public engine::SceneSingleton<ParticipantManager> {
  DECLARE_CLASS(ParticipantManager, engine::SceneSingleton<ParticipantManager>);

  static constexpr int SEATS = 3;

  // The wind counts from 0 for east.
  void SetupSeatInfo(int myserverseatid, int myserverwind);
  // Empty, and logged, for a seat that the table does not have.
  Handle<Participant> GetParticipantByServerSeat(int serverseatid) const;
  // Throws for a seat that the table does not have.
  Handle<Participant> GetParticipantByClientSeat(int clientseatid) const { return Participants.at(clientseatid); }
  const std::vector<Handle<Participant>>& GetParticipants() const { return Participants; }

  void Reset();
  void AnimateFallingBadges(float extradelay);
  engine::Routine AnimateBloodBathMeters();

  OrderedMap<int, int> ServerSeatToClientSeat;
  OrderedMap<int, int> ClientSeatToServerSeat;
  Handle<ParticipantPlayer> Player;
  std::vector<Handle<Participant>> Participants;  // By client seat.

 private:
  void OnCreate() override;
};

}  // namespace tilehaven::match
