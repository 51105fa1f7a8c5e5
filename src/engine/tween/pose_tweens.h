// Tweens of an object's position, rotation and scale. Their target is the object; each throws for an empty one.
#pragma once

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace tilehaven::engine {

enum class Along { X, Y, Z };

// In the world.
Tween MoveTo(Handle<SceneObject> object, Vec3 position, float seconds);
Tween MoveLocalTo(Handle<SceneObject> object, Vec3 position, float seconds);
// The anchored position of a canvas rectangle; the flat form leaves z alone.
Tween MoveAnchoredTo(Handle<SceneObject> object, Vec3 position, float seconds);
Tween MoveAnchoredTo(Handle<SceneObject> object, Vec2 position, float seconds);

// These leave the other axes to whoever else moves them.
Tween MoveTo(Handle<SceneObject> object, Along axis, float value, float seconds);
Tween MoveLocalTo(Handle<SceneObject> object, Along axis, float value, float seconds);
Tween MoveAnchoredTo(Handle<SceneObject> object, Along axis, float value, float seconds);

// Additive: each step adds its share, so that several at once sum up.
Tween MoveBy(Handle<SceneObject> object, Vec3 offset, float seconds);
Tween MoveLocalBy(Handle<SceneObject> object, Vec3 offset, float seconds);
Tween ScaleBy(Handle<SceneObject> object, Vec3 change, float seconds);

Tween ScaleTo(Handle<SceneObject> object, Vec3 scale, float seconds);
Tween ScaleTo(Handle<SceneObject> object, float uniformScale, float seconds);

enum class Turn {
  Shortest,
  Beyond360,  // Each angle runs from its present value in [0, 360) to the one given, whole turns included.
};
Tween RotateTo(Handle<SceneObject> object, Vec3 degrees, float seconds, Turn turn = Turn::Shortest);
Tween RotateLocalTo(Handle<SceneObject> object, Vec3 degrees, float seconds, Turn turn = Turn::Shortest);
Tween RotateTo(Handle<SceneObject> object, Quat rotation, float seconds);
Tween RotateLocalTo(Handle<SceneObject> object, Quat rotation, float seconds);
// Adds to the rotation at the start, about the world's axes or about the object's own.
Tween RotateBy(Handle<SceneObject> object, Vec3 degrees, float seconds);
Tween RotateLocalBy(Handle<SceneObject> object, Vec3 degrees, float seconds);

// Out by the punch and back in dying swings. `vibrato` is swings a second, and `elasticity`, from 0 to 1, how far they
// go to the other side. Punches and shakes end where they began.
Tween PunchScale(Handle<SceneObject> object, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Handle<SceneObject> object, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);

// Random jolts that fade out. Each leads away from the last, give or take `randomness` degrees.
Tween ShakePosition(Handle<SceneObject> object, float seconds, float strength, int vibrato = 10, float randomness = 90);
Tween ShakeRotation(Handle<SceneObject> object, float seconds, float degrees, int vibrato = 10, float randomness = 90);

}  // namespace tilehaven::engine
