/*
 * Numbers the active seats when the component is created, ties those places to the server's seat
 * numbers, and runs the seats' entrance animations. A seat's index in the list is its client seat,
 * so the order of the children in the scene decides who sits where. OnCreate must have filled the
 * list before SetupSeatInfo runs, and a lookup by server seat finds nothing until SetupSeatInfo
 * has filled the maps.
 */
#include "match/seats/participant_manager.h"

#include "base/run_state_fwd.h"
#include "engine/tween/pose_tweens.h"
#include "platform/random.h"
#include "services/sound/audio_system.h"
#include "ui/scene/tween_presets.h"
#include "ui/scene/vidazedi.h"

namespace tilehaven::match {

using namespace engine;

namespace {

void Drop(SceneObject& badge, float delay) {
  // A drop that starts in the middle of another would take a place in the air for its home.
  CompleteTweens(badge);
  const Vec3 place = badge.Position();
  const Quat rotation = badge.Rotation();
  badge.SetEuler(badge.Euler() + ui::Vidazedi::RandomOffset(15, 0));
  badge.SetPosition({place.x, 350, place.z});
  // The fall takes one second and the turn only 0.6, so the badge is straight before it comes to
  // rest.
  MoveTo(badge, place, 1).Delay(delay).Ease([](float time) { return ui::TweenPresets::CustomOutBounce(time, 1); });
  RotateTo(badge, rotation, 0.6f).Delay(delay).Ease(Ease::InQuad);
  services::AudioSystem::PlaySound("MultiDown", 0.5f, delay + 0.2f);
  // The badge is active at once, so during its delay it waits at the raised height.
  badge.SetActive(true);
}

}  // namespace

DEFINE_CLASS(ParticipantManager, "ParticipantManager");

void ParticipantManager::OnCreate() {
  Base::OnCreate();
  Participants.clear();
  for (const Handle<SceneObject>& child : Owner().Children()) {
    // An inactive child takes no number, so the seats after it move up by one. An active child
    // must have a Participant.
    if (!child->IsActive()) continue;
    const Handle<Participant> seat = child->Get<Participant>();
    seat->ClientSeat = static_cast<int>(Participants.size());
    Participants.push_back(seat);
    if (const auto local = child->Get<ParticipantPlayer>()) Player = local;
  }
}

void ParticipantManager::SetupSeatInfo(int myserverseatid, int myserverwind) {
  for (int clientSeat = 0; clientSeat < SEATS; ++clientSeat) {
    Participant& seat = *Participants.at(clientSeat);
    // Own server seat 2 and own wind 1 give client seats 0, 1 and 2 the server seats 2, 0 and 1
    // and the winds 2, 3 and 1. The stored wind counts from 1, unlike the argument.
    seat.ServerSeat = (myserverseatid % SEATS + clientSeat) % SEATS;
    seat.Wind = (myserverwind % SEATS + clientSeat) % SEATS + 1;
    ClientSeatToServerSeat[clientSeat] = seat.ServerSeat;
    ServerSeatToClientSeat[seat.ServerSeat] = clientSeat;
    log::Info("CLIENT {0} SERVER {1} WIND {2}", clientSeat, seat.ServerSeat, seat.Wind);
  }
}

Handle<Participant> ParticipantManager::GetParticipantByServerSeat(int serverseatid) const {
  // An unknown server seat becomes -1, which fails the range check below and ends in the log.
  const int* mapped = ServerSeatToClientSeat.Find(serverseatid);
  const int clientSeat = mapped ? *mapped : -1;
  if (clientSeat >= 0 && clientSeat < std::ssize(Participants)) return Participants[clientSeat];
  log::Error("ERROR: Cannot find participant with serverseat {0}  and client seat {1}", serverseatid, clientSeat);
  return nullptr;
}

void ParticipantManager::Reset() {
  for (const Handle<Participant>& seat : Participants) seat->Reset();
}

void ParticipantManager::AnimateFallingBadges(float extradelay) {
  // The first badge to fall is random and the others follow in seat order. With three seats and a
  // start of 1, seats 0, 1 and 2 wait 0.3, 0.6 and 0 seconds, plus extradelay.
  int turn = Use<platform::Random>().Int(0, SEATS);
  for (const Handle<Participant>& seat : Participants) {
    Drop(seat->PlayerBadge->Owner(), static_cast<float>(turn) * 0.3f + extradelay);
    turn = (turn + 1) % static_cast<int>(Participants.size());
  }
}

Routine ParticipantManager::AnimateBloodBathMeters() {
  for (const Handle<Participant>& seat : Participants) {
    seat->AnimateEntrance();
    co_await Seconds(0.15);
  }
}

}  // namespace tilehaven::match
