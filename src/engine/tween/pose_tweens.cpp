/*
 * Animates a scene object's position, rotation and scale. The public functions choose a getter and
 * setter pair and a formula, and Drive binds them into a TweenDriver that StartTween puts to work.
 * The driver reads the property once at its start; each step then computes a value from that
 * start, from the present value where the formula asks for it, and from the eased amount. Punches
 * and shakes work out their offsets when the tween is made, so the steps only look them up.
 */
#include "engine/tween/pose_tweens.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/run_state_fwd.h"
#include "engine/tween/value_tweens.h"
#include "platform/random.h"

namespace tilehaven::engine {
namespace {

template <class T>
struct Property {
  T (SceneObject::*get)() const;
  void (SceneObject::*set)(T);
};

constexpr Property<Vec3> POSITION{&SceneObject::Position, &SceneObject::SetPosition};
constexpr Property<Vec3> LOCAL_POSITION{&SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
constexpr Property<Vec3> ANCHORED_POSITION{&SceneObject::AnchoredPosition, &SceneObject::SetAnchoredPosition};
constexpr Property<Vec3> SCALE{&SceneObject::LocalScale, &SceneObject::SetLocalScale};
constexpr Property<Quat> ROTATION{&SceneObject::Rotation, &SceneObject::SetRotation};
constexpr Property<Quat> LOCAL_ROTATION{&SceneObject::LocalRotation, &SceneObject::SetLocalRotation};

using QuatBits = std::array<uint32_t, 4>;

// What a formula is given as the value now, when it does not use that.
enum class Now { Read, Unused };

// Sets the property to formula(its value at the start, its value now, amount) at every step.
template <class T, class Formula>
Tween Drive(const Handle<SceneObject>& object, Property<T> property, float seconds, Formula formula,
            Now now = Now::Unused) {
  struct Driver final : TweenDriver {
    Driver(Handle<SceneObject> object, Property<T> property, Formula formula, Now now)
        : object(std::move(object)), property(property), formula(std::move(formula)), now(now) {}
    // Runs just before the first write, so the start is the value found once the delay is over,
    // not at creation. Later loops and a rewind go back to this same start.
    void Start() override { start = Read(); }
    // A world pose is dear to read, and most formulas need only the start.
    void Write(float amount) override {
      ((*object).*property.set)(formula(start, now == Now::Read ? Read() : T{}, amount));
    }
    T Read() const { return ((*object).*property.get)(); }

    Handle<SceneObject> object;
    Property<T> property;
    Formula formula;
    Now now;
    T start{};
  };
  return StartTween(object, seconds, std::make_unique<Driver>(object, property, std::move(formula), now));
}

Tween DriveTo(const Handle<SceneObject>& object, Property<Vec3> property, Vec3 end, float seconds,
              glm::bvec3 axes = glm::bvec3(true)) {
  if (glm::all(axes)) {
    return Drive(object, property, seconds,
                 [end](Vec3 start, Vec3, float amount) { return amount == 1 ? end : Lerp(start, end, amount); });
  }
  return Drive(
      object, property, seconds,
      [end, axes](Vec3 start, Vec3 now, float amount) {
        // Axes outside the mask keep the value read at this step. With only y chosen, a start of
        // (1, 1, 1), an end of (5, 5, 5), a present value of (7, 2, 0) and amount 0.5, the result
        // is (7, 3, 0).
        return glm::mix(now, amount == 1 ? end : Lerp(start, end, amount), axes);
      },
      Now::Read);
}

glm::bvec3 Only(Along axis) { return {axis == Along::X, axis == Along::Y, axis == Along::Z}; }

Tween DriveBy(const Handle<SceneObject>& object, Property<Vec3> property, Vec3 change, float seconds) {
  return Drive(
      object, property, seconds,
      [change, added = 0.0f](Vec3, Vec3 now, float amount) mutable {
        // Adds just the share since the last step: amounts of 0.25 and then 0.6 add 0.25 and 0.35
        // of the change. When the amount falls, as in a rewind that writes 0, the difference is
        // negative and takes back what was added.
        return now + change * (amount - std::exchange(added, amount));
      },
      Now::Read);
}

Tween TurnTo(const Handle<SceneObject>& object, Property<Quat> property, Quat end, float seconds) {
  return Drive(object, property, seconds, [end](Quat start, Quat, float amount) {
    // The end is returned as it is, free of rounding. Before that, slerp takes the shorter way
    // round, and normalizing keeps the quaternion at unit length.
    return amount == 1 ? end : glm::normalize(glm::slerp(start, end, amount));
  });
}

Tween TurnTo(const Handle<SceneObject>& object, Property<Quat> property, Vec3 degrees, float seconds, Turn turn) {
  if (turn == Turn::Shortest) return TurnTo(object, property, FromEuler(degrees), seconds);
  // The start stays for the tween's life, and its angles are dear to work out at every step.
  return Drive(object, property, seconds,
               [degrees, startBits = std::optional<QuatBits>(), from = Vec3()](Quat start, Quat, float amount) mutable {
                 if (amount == 1) return FromEuler(degrees);
                 // Empty until the first step that gets here, so the angles are worked out once;
                 // after that the bits match and they are reused.
                 if (std::bit_cast<QuatBits>(start) != startBits) {
                   startBits = std::bit_cast<QuatBits>(start);
                   from = ToEuler(start);
                 }
                 // Plain angles are interpolated, so whole turns survive: from 90 to 720 the
                 // halfway angle is 405, a full turn and 45 degrees.
                 return FromEuler(Lerp(from, degrees, amount));
               });
}

// Offsets that are visited in turn, from zero and back to zero. Each leg takes longer than the one before.
class Swings {
 public:
  // next(strength) gives each offset, as the strength falls from 1.
  Swings(float seconds, int vibrato, auto next) {
    // The limits come before the cast, because a float too large for an int has no defined
    // conversion. Half a second at a vibrato of 10 gives 5 legs, whose offsets between the two
    // zeros have strengths 1, 0.8, 0.6 and 0.4.
    const int legs = static_cast<int>(std::fmin(std::fmax(seconds * static_cast<float>(vibrato), 2.0f), MOST_LEGS));
    offsets.emplace_back(0);
    for (int leg = 0; leg < legs - 1; ++leg) {
      offsets.push_back(next(1 - static_cast<float>(leg) / static_cast<float>(legs)));
    }
    offsets.emplace_back(0);
  }

  Vec3 At(float progress) const {
    const size_t legs = offsets.size() - 1;
    // Leg n lasts n units, so 5 legs take 15. At progress 0.5 the time is 7.5; taking off 1, 2 and
    // 3 leaves 1.5, which is 0.375 of the fourth leg.
    float time = progress * static_cast<float>(legs * (legs + 1)) / 2;
    for (size_t leg = 1; leg <= legs; ++leg) {
      const auto span = static_cast<float>(leg);
      if (time < span) return Lerp(offsets[leg - 1], offsets[leg], ApplyEase(Ease::OutQuad, time / span));
      time -= span;
    }
    return Vec3(0);
  }

 private:
  static constexpr float MOST_LEGS = 1000;

  std::vector<Vec3> offsets;
};

Swings Punch(Vec3 punch, float seconds, int vibrato, float elasticity) {
  bool outwards = false;
  // Capturing locals by reference works because Swings calls this only inside its constructor and
  // keeps just the results. With 5 legs and an elasticity of 0.5 the punch is multiplied by 1,
  // -0.4, 0.6 and -0.2.
  return {seconds, vibrato, [&](float strength) {
            outwards = !outwards;
            return punch * strength * (outwards ? 1 : -Clamp01(elasticity));
          }};
}

Swings Shake(float seconds, float reach, int vibrato, float randomness) {
  platform::Random& random = Use<platform::Random>();
  float heading = random.Float(0, 360);
  return {seconds, vibrato, [&](float strength) {
            // Half a turn sends the jolt back across the centre; with a randomness of 0 the
            // headings alternate between two opposite ones.
            heading += 180 + random.Float(-randomness, randomness);
            const Quat tilt = AngleAxis(random.Float(-randomness, randomness), UP);
            // RIGHT is turned about FORWARD first, and the tilt about UP then swings it out of
            // that plane. Rotations keep the length, so strength alone shrinks the jolts.
            return tilt * AngleAxis(heading, FORWARD) * RIGHT * (reach * strength);
          }};
}

Vec3 Displace(Vec3 value, Vec3 offset) { return value + offset; }
Quat Displace(Quat rotation, Vec3 degrees) { return rotation * FromEuler(degrees); }

template <class T>
Tween Swing(const Handle<SceneObject>& object, Property<T> property, float seconds, Swings swings) {
  // Measured from the start, not from the present value, so nothing piles up over the steps and a
  // zero offset gives back the start.
  auto formula = [swings = std::move(swings)](T start, T, float amount) { return Displace(start, swings.At(amount)); };
  // Swings::At eases each leg by itself; the default ease on top would distort their timing.
  return Drive(object, property, seconds, std::move(formula)).Ease(Ease::Linear);
}

}  // namespace

Tween MoveTo(Handle<SceneObject> object, Vec3 position, float seconds) {
  return DriveTo(object, POSITION, position, seconds);
}

Tween MoveLocalTo(Handle<SceneObject> object, Vec3 position, float seconds) {
  return DriveTo(object, LOCAL_POSITION, position, seconds);
}

Tween MoveAnchoredTo(Handle<SceneObject> object, Vec3 position, float seconds) {
  return DriveTo(object, ANCHORED_POSITION, position, seconds);
}

Tween MoveAnchoredTo(Handle<SceneObject> object, Vec2 position, float seconds) {
  return DriveTo(object, ANCHORED_POSITION, Vec3(position, 0), seconds, {true, true, false});
}

Tween MoveTo(Handle<SceneObject> object, Along axis, float value, float seconds) {
  return DriveTo(object, POSITION, Vec3(value), seconds, Only(axis));
}

Tween MoveLocalTo(Handle<SceneObject> object, Along axis, float value, float seconds) {
  return DriveTo(object, LOCAL_POSITION, Vec3(value), seconds, Only(axis));
}

Tween MoveAnchoredTo(Handle<SceneObject> object, Along axis, float value, float seconds) {
  return DriveTo(object, ANCHORED_POSITION, Vec3(value), seconds, Only(axis));
}

Tween MoveBy(Handle<SceneObject> object, Vec3 offset, float seconds) {
  return DriveBy(object, POSITION, offset, seconds);
}

Tween MoveLocalBy(Handle<SceneObject> object, Vec3 offset, float seconds) {
  return DriveBy(object, LOCAL_POSITION, offset, seconds);
}

// The change is added, not multiplied: a scale of 2 with a change of 0.5 ends at 2.5.
Tween ScaleBy(Handle<SceneObject> object, Vec3 change, float seconds) {
  return DriveBy(object, SCALE, change, seconds);
}

Tween ScaleTo(Handle<SceneObject> object, Vec3 scale, float seconds) { return DriveTo(object, SCALE, scale, seconds); }

Tween ScaleTo(Handle<SceneObject> object, float uniformScale, float seconds) {
  return DriveTo(object, SCALE, Vec3(uniformScale), seconds);
}

Tween RotateTo(Handle<SceneObject> object, Vec3 degrees, float seconds, Turn turn) {
  return TurnTo(object, ROTATION, degrees, seconds, turn);
}

Tween RotateLocalTo(Handle<SceneObject> object, Vec3 degrees, float seconds, Turn turn) {
  return TurnTo(object, LOCAL_ROTATION, degrees, seconds, turn);
}

Tween RotateTo(Handle<SceneObject> object, Quat rotation, float seconds) {
  return TurnTo(object, ROTATION, rotation, seconds);
}

Tween RotateLocalTo(Handle<SceneObject> object, Quat rotation, float seconds) {
  return TurnTo(object, LOCAL_ROTATION, rotation, seconds);
}

Tween RotateBy(Handle<SceneObject> object, Vec3 degrees, float seconds) {
  // Scaling the degrees before the conversion keeps whole turns, so 720 spins twice. It builds on
  // the start, so unlike MoveBy, two of these at once do not add up.
  return Drive(object, ROTATION, seconds,
               [degrees](Quat start, Quat, float amount) { return FromEuler(degrees * amount) * start; });
}

Tween RotateLocalBy(Handle<SceneObject> object, Vec3 degrees, float seconds) {
  return Drive(object, LOCAL_ROTATION, seconds,
               [degrees](Quat start, Quat, float amount) { return Displace(start, degrees * amount); });
}

Tween PunchScale(Handle<SceneObject> object, Vec3 punch, float seconds, int vibrato, float elasticity) {
  return Swing(object, SCALE, seconds, Punch(punch, seconds, vibrato, elasticity));
}

Tween PunchPosition(Handle<SceneObject> object, Vec3 punch, float seconds, int vibrato, float elasticity) {
  return Swing(object, ANCHORED_POSITION, seconds, Punch(punch, seconds, vibrato, elasticity));
}

Tween ShakePosition(Handle<SceneObject> object, float seconds, float strength, int vibrato, float randomness) {
  return Swing(object, ANCHORED_POSITION, seconds, Shake(seconds, strength, vibrato, randomness));
}

Tween ShakeRotation(Handle<SceneObject> object, float seconds, float degrees, int vibrato, float randomness) {
  // The three components of each offset are taken as Euler degrees here, not as a distance.
  return Swing(object, LOCAL_ROTATION, seconds, Shake(seconds, degrees, vibrato, randomness));
}

}  // namespace tilehaven::engine
