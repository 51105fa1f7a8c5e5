/*
 * Shows or hides the advice to discard. OnFirstRun records the glow's colour and place and the
 * label's offset from the hand; SetVisible uses them to lay both out afresh at each call, since
 * the hand may have changed. The label's pulse is started once and loops, while the sweep is built
 * anew each time.
 */
#include "match/input/discard_advice.h"

#include "engine/render/sprite_renderer.h"
#include "engine/text/label_3d.h"
#include "engine/tween/look_tweens.h"
#include "engine/tween/pose_tweens.h"
#include "match/input/hand_picking.h"
#include "match/tiles/tile_row.h"

namespace tilehaven::match {

using namespace engine;

DEFINE_CLASS(DiscardAdvice, "DiscardAdvice");

void DiscardAdvice::OnCreate() {
  Base::OnCreate();
  GlowTransform = Owner().FindChild("Glow");
  GlowSprite = GlowTransform->Get<SpriteRenderer>();
  Label = Owner().FindChild("Label")->Get<Label3D>();
}

void DiscardAdvice::OnFirstRun() {
  GlowColor = GlowSprite->GetColor();
  GlowPosition = GlowTransform->Position();
  Label->SetColor(Label->GetColor().WithAlpha(0.1f));
  Sequence().Append(FadeTo(Label, 1, 1)).AppendInterval(0.5f).Loops(Tween::FOREVER, LoopMode::Yoyo);
  LabelOffset = Label->Owner().Position() - LocalHand()->Owner().Position();
  SetVisible(false);
}

void DiscardAdvice::SetVisible(bool visible) {
  constexpr float SWEEP_SECONDS_PER_UNIT = 0.003f;
  constexpr float LEFTMOST_LABEL = -100;

  // The old sweep loops forever, so it must end before a new one moves the same glow.
  ResetGlowSequence();
  GlowTransform->SetActive(false);
  Label->Owner().SetActive(visible);
  if (!visible) return;

  const TileRow& hand = *LocalHand();
  const Vec3 origin = hand.Owner().Position();
  // A hand whose left end is at -130 gets its label at -100.
  Label->Owner().SetPosition(
      {std::max(origin.x + hand.LeftOffset, LEFTMOST_LABEL), origin.y + LabelOffset.y, origin.z});
  // A hand that a lost step has emptied has nothing to sweep over; the check after the step rebuilds the table.
  if (hand.Count() == 0) return;

  GlowTransform->SetActive(true);
  const float endX = hand.TileList.back()->Owner().Position().x;
  const Vec3 start = GlowPosition + RIGHT * hand.LeftOffset;
  // Keeps the speed the same for hands of different lengths: 200 units take 0.6 seconds.
  const float seconds = (endX - start.x) * SWEEP_SECONDS_PER_UNIT;
  GlowTransform->SetPosition(start);
  // The last sweep may have been cut off half faded.
  GlowSprite->SetColor(GlowColor);
  GlowSequence = Sequence()
                     .Append(MoveTo(GlowTransform, Along::X, endX, seconds))
                     .Join(FadeTo(GlowSprite, 0, seconds).Ease(Ease::InQuad))
                     .AppendInterval(2)
                     .Loops(Tween::FOREVER);
}

void DiscardAdvice::ResetGlowSequence() { std::exchange(GlowSequence, nullptr).Kill(); }

}  // namespace tilehaven::match
