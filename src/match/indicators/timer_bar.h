// Bars that run down on the device's clock. They only show the time: it is the server that times a player out.
#pragma once

#include "base/date_time.h"
#include "engine/scene/component.h"

namespace tilehaven::engine {
class Image;
class Label3D;
class SpriteRenderer;
}  // namespace tilehaven::engine

namespace tilehaven::match {

// A seat's turn timer, with the seconds that are left. It hides when it has run out.
class TimerBar3D final : public engine::Component {
  DECLARE_CLASS(TimerBar3D, Component);

  using ExpiredCallback = Callback<>;

  // With an expected duration above 0, the countdown is drawn as the last part of one that long.
  void StartTimer(DateTime starttime, float duration_in_secs, float expected_duration_override);
  void StartTimerNow(float duration_in_secs, float expected_duration_override);
  // The callback is not called.
  void StopTimer();
  void SetActive(bool active) { Owner().SetActive(active); }
  void SetCallback(ExpiredCallback callback) { ExpiredCallbackInstance = std::move(callback); }

  Handle<engine::SpriteRenderer> FillImage;
  float Width = 0;
  float Height = 0;
  DateTime StartTime;
  float Duration = 0;
  ExpiredCallback ExpiredCallbackInstance;
  Handle<engine::Label3D> TextDisplay;

 private:
  void OnCreate() override;
  void OnFixedStep() override;

  void Show(double remaining);

  int previousRemainingTime = 0;
};

// The same for the fill of an image on a canvas. It starts with five seconds, and stays in view when it has run out.
class TimerBar final : public engine::Component {
  DECLARE_CLASS(TimerBar, Component);

  void StartTimer(DateTime starttime, float duration_in_secs);
  void StartTimerNow(float duration_in_secs);
  void StopTimer();
  void SetActive(bool active) { Owner().SetActive(active); }

  Handle<engine::Image> FillImage;
  DateTime StartTime;
  float Duration = 0;

 private:
  void OnCreate() override;
  void OnFixedStep() override;
};

}  // namespace tilehaven::match
