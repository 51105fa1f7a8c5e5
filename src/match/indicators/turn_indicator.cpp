/*
 * Runs the compass: who has which wind, and whose turn it is. SetEastPlayer stores the East seat
 * and deals the wind sprites to the seats; SetDirection lights one seat, dims the others and turns
 * the pointer. Winds are dealt by server seat but drawn by client seat, and the maps of
 * ParticipantManager convert between them. OnCreate has to fill Directions first, as the other
 * steps work on it.
 */
#include "match/indicators/turn_indicator.h"

#include <cmath>

#include "base/run_state_fwd.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/look_tweens.h"
#include "engine/tween/pose_tweens.h"
#include "match/seats/participant_manager.h"
#include "platform/random.h"
#include "ui/scene/tween_presets.h"

namespace tilehaven::match {

using engine::Color;
using engine::Ease;
using engine::SceneObject;
using engine::Seconds;
using engine::SpriteRenderer;
using engine::Vec3;

namespace {

constexpr Color GREY{0.6f, 0.6f, 0.6f, 1};
constexpr float TURN_SECONDS = 0.4f;

// In whole degrees, or rounding noise would send the pointer on a full turn to where it is.
float Heading(const SceneObject& object) { return std::fmod(std::round(object.LocalEuler().y), 360.0f); }

void Dim(const Handle<SpriteRenderer>& direction) {
  // Kills first, or a colour tween under way would go on and light the sprite again.
  engine::KillTweens(direction);
  direction->SetColor(GREY);
}

}  // namespace

DEFINE_CLASS(TurnIndicator, "TurnIndicator", FIELD(Highlight));

void TurnIndicator::OnCreate() {
  Base::OnCreate();
  Directions.clear();
  for (const Handle<SceneObject>& child : Owner().FindDescendant("Directions")->Children()) {
    // Inactive children are left out, so the number of active ones is the number of seats at which
    // the wind arithmetic wraps.
    if (!child->IsActive()) continue;
    Directions.push_back(child->Get<SpriteRenderer>());
    // Read before SetEastPlayer changes any sprite: the order of the children is the order of the
    // winds.
    DirectionSprites.push_back(Directions.back()->GetSprite());
  }
  SetDirection(0, false);
  HideDirection();
  Owner().FindDescendant("DirectionsLarge")->SetActive(false);
}

void TurnIndicator::OnFrame() {
  if (engine::Input::KeyWentUp(engine::KeyOf('y'))) StartRoutine(HighlightDirectionsLarge());
}

float TurnIndicator::SetDirection(int clientdirection, bool animate) {
  const Handle<SpriteRenderer> direction = Directions.at(clientdirection);
  CurrentDirection = clientdirection;
  for (const Handle<SpriteRenderer>& other : Directions) {
    if (other != direction) Dim(other);
  }
  engine::KillTweens(Highlight);

  if (!animate) {
    Highlight->SetLocalEuler({0, direction->Owner().Euler().y, 0});
    direction->SetColor(Color::White());
    return 0;
  }

  Highlight->SetActive(true);
  const float from = Heading(*Highlight);
  const float to = Heading(direction->Owner());
  Highlight->SetLocalEuler({0, from, 0});
  // Turns the pointer one way only, towards smaller angles: from 0 to 90 it goes to -270, and from
  // 90 to 0 straight to 0. An equal heading gives no turn.
  RotateLocalTo(Highlight, {0, to > from ? to - 360 : to, 0}, TURN_SECONDS, engine::Turn::Beyond360)
      .Ease(Ease::InOutBack);
  PopDirection(direction, 0.04f);
  return TURN_SECONDS;
}

void TurnIndicator::HideDirection() {
  for (const Handle<SpriteRenderer>& direction : Directions) Dim(direction);
  Highlight->SetActive(false);
}

void TurnIndicator::PopDirection(Handle<SpriteRenderer> directionsprite, float delay) {
  ColorTo(directionsprite, Color::White(), 0.2f).Ease(Ease::OutFlash).Delay(delay);
  // A pop returns to the scale that it finds, so it must not start in the middle of another.
  engine::CompleteTweens(directionsprite->Owner());
  ui::TweenPresets::PopScale(directionsprite->Owner(), 1.3f, 0.1f, 0.1f).Delay(delay);
}

engine::Routine TurnIndicator::SetEastPlayer(int serverseatid, bool animate) {
  log::Info("EAST = SERVER {0}", serverseatid);
  EastPositionID = serverseatid;
  for (int wind = 0; wind < std::ssize(Directions); ++wind) {
    const Handle<SpriteRenderer> direction = DirectionAfterEast(wind);
    direction->SetSprite(DirectionSprites.at(wind));
    // Invisible until PopDirection or SetDirection colours it.
    direction->SetColor(Color::Clear());
  }
  SpinWindsCircle(animate);
  if (!animate) co_return;

  // As long as the circle spins.
  co_await Seconds(1);
  for (int wind = 0; wind < std::ssize(Directions); ++wind) PopDirection(DirectionAfterEast(wind), wind * 0.1f);
  co_await Seconds(0.3);
}

void TurnIndicator::SpinWindsCircle(bool animate) {
  const Handle<SceneObject> circle = Owner().FindDescendant("WindsCircle");
  const Handle<SpriteRenderer> sprite = circle->Get<SpriteRenderer>();
  // Finishes an earlier spin, so the scale read next is the one at rest and not one on its way
  // down from 4 times that.
  engine::CompleteTweens(circle);

  const Vec3 scale = circle->LocalScale();
  circle->SetLocalScale(scale * 4.0f);
  sprite->SetColor(sprite->GetColor().WithAlpha(0));
  // Four full turns plus a random number of quarters.
  const float degrees = 1440.0f + 90.0f * Use<platform::Random>().Int(0, 4);
  const engine::Tween tweens[] = {
      ScaleTo(circle, scale.x, 0.4f).Ease(Ease::OutBack),
      FadeTo(sprite, 1, 0.4f).Ease(Ease::OutQuart),
      RotateLocalBy(circle, {0, 0, degrees}, 1).Ease(Ease::InOutQuad),
  };
  if (animate) return;
  // Completing the same tweens ends in the same kind of pose as the animation.
  for (const engine::Tween& tween : tweens) tween.Complete();
}

Handle<SpriteRenderer> TurnIndicator::DirectionAfterEast(int steps) const {
  // With East at server seat 2 of 4, wind 3 falls to seat (2 + 3) % 4 = 1. The wider type keeps
  // the sum from overflowing.
  const int serverSeat = (int64_t{EastPositionID} + steps) % std::ssize(Directions);
  return Directions.at(ParticipantManager::Instance()->ServerSeatToClientSeat.At(serverSeat));
}

int TurnIndicator::PlayerChildPositionToTurnOrder(int playerid) const {
  const int order = ParticipantManager::Instance()->ClientSeatToServerSeat.At(playerid) - EastPositionID;
  const int count = std::ssize(Directions);
  // The added count lifts a negative remainder: with East at server seat 3 of 4, server seat 1
  // gives -2, and then 2.
  return count == 0 ? 0 : (order % count + count) % count;
}

engine::Routine TurnIndicator::HighlightDirectionsLarge() {
  const Handle<SceneObject> large = Owner().FindDescendant("DirectionsLarge");
  large->SetActive(true);
  for (int seat = 0; seat < std::ssize(Directions); ++seat) {
    const Handle<SpriteRenderer> wind = large->ChildAt(seat).Get<SpriteRenderer>();
    wind->SetSprite(Directions[seat]->GetSprite());
    wind->SetColor(Color::White().WithAlpha(0));
    engine::Sequence()
        .AppendInterval(0.5f + 0.3f * PlayerChildPositionToTurnOrder(seat))
        .Append(FadeTo(wind, 0.3f, 0.2f))
        .Append(FadeTo(wind, 0, 2));
  }
  // Ends while the flashes still run: with four seats, the last one starts after 1.4 seconds.
  co_await Seconds(1.1);
}

engine::Routine TurnIndicator::Test() {
  StartRoutine(SetEastPlayer(0, true));
  co_await Seconds(2);
  SetDirection(0, true);
}

}  // namespace tilehaven::match
