/*
 * Shows a fan count on a token and tosses the token when asked to. IncrementFanCount goes through
 * SetFanCount, which stores the number, writes the label and then plays the toss.
 */
#include "match/indicators/bonus_fan.h"

#include "base/format.h"
#include "engine/text/label_3d.h"
#include "engine/tween/pose_tweens.h"
#include "model/util/saturate.h"
#include "ui/scene/vidazedi.h"
#include "ui/scene_object_extensions.h"

namespace tilehaven::match {

using engine::Along;
using engine::Ease;

DEFINE_CLASS(BonusFan, "BonusFan");

void BonusFan::OnCreate() {
  ui::Node(Owner()).BindVariable(Label, "FanCountLabel");
  // Each toss ends at this rotation, so one that starts in mid-tumble still settles as the token
  // first lay.
  OriginalRotation = Owner().Euler();
}

void BonusFan::SetFanCount(int fancount, bool animate) {
  constexpr float TOSS_HEIGHT = 30;
  constexpr float REST_HEIGHT = 2;

  fanCount = fancount;
  Label->SetText(ToText(fancount));
  if (!animate) return;

  const engine::Vec3 tumble = OriginalRotation + ui::Vidazedi::RandomOffset(720, 1);
  engine::Sequence()
      .Append(MoveTo(Owner(), Along::Y, TOSS_HEIGHT, 0.2f).Ease(Ease::OutQuint))
      .Join(RotateLocalTo(Owner(), tumble, 0.2f, engine::Turn::Beyond360).Ease(Ease::InQuad))
      .Append(MoveTo(Owner(), Along::Y, REST_HEIGHT, 0.4f).Ease(Ease::OutBounce))
      .Join(engine::RotateTo(Owner(), OriginalRotation, 0.4f).Ease(Ease::OutBounce));
}

void BonusFan::IncrementFanCount(int increase) {
  // Adds in a wider type, so a sum past the int range stops at its limit: 2147483647 + 1 stays
  // 2147483647.
  SetFanCount(model::Saturate<int>(model::WideInt(fanCount) + increase), true);
}

}  // namespace tilehaven::match
