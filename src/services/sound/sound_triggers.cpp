/*
 * Two listeners on the sound bus pass matching names on to a sound group: one plays it, within its
 * throttle, and the other stops it for any name on its list.
 */
#include "services/sound/sound_triggers.h"

#include <algorithm>

#include "services/sound/sound_group.h"

namespace tilehaven::services {

DEFINE_CLASS(SoundPlayOnEvent, "Nimbra.SoundDesigner.SoundPlayOnEvent", FIELD(eventName),
             FIELD_AS(gate.throttle, "throttle"));

void SoundPlayOnEvent::OnCreate() {
  soundGroup = Get<SoundGroup>();
  // Subscribes right away. Should OnEnable be called again, it unsubscribes first, so an event is
  // still heard once.
  OnEnable();
}

void SoundPlayOnEvent::OnEnable() {
  OnDisable();
  SoundManager::SoundEventPosted().Subscribe(this, &SoundPlayOnEvent::OnEventPosted);
}

void SoundPlayOnEvent::OnDisable() { SoundManager::SoundEventPosted().Unsubscribe(this); }

void SoundPlayOnEvent::OnEventPosted(const std::string& name) {
  if (name == eventName && gate.Admit()) soundGroup->Play();
}

DEFINE_CLASS(StopSoundOnEvent, "Nimbra.SoundDesigner.Controls.StopSoundOnEvent", FIELD(soundGroup), FIELD(EventNames));

void StopSoundOnEvent::OnCreate() {
  if (!soundGroup && Owner().Parent()) soundGroup = Owner().Parent()->FindInParents<SoundGroup>();
  SoundManager::SoundEventPosted().Subscribe(this, &StopSoundOnEvent::OnEventPosted);
}

void StopSoundOnEvent::OnEventPosted(const std::string& name) {
  // Stop destroys the group's object, so the handle is tested on each event and a later match
  // finds nothing to stop.
  if (soundGroup && std::ranges::find(EventNames, name) != EventNames.end()) soundGroup->Stop();
}

}  // namespace tilehaven::services
