#pragma once

#include "engine/audio/audio_clip.h"

/// A 440 Hz tone at half of full level.
std::shared_ptr<engine::AudioClip> Tone(float seconds);
/// Makes such a tone the asset of this key, for the rest of the running game.
void ProvideTone(const std::string& key, float seconds);
