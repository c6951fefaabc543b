#pragma once
// The game's sounds as baked files: posy-bake synthesises every sound once, at build time, into
// sounds/<name>.wav beside the sprite sheets (16-bit mono PCM at AudioClip::kRate), and the game
// reads the few it plays when a scene is built, instead of synthesising all of them at start.
#include <string>

#include "art/Synth.h"
#include "platform/AudioClip.h"

namespace posy::art {

// The folder of the baked sounds inside an asset folder.
inline constexpr const char* kSoundFolder = "sounds";

// assetDir + "/sounds/<name>.wav".
std::string soundFile(const std::string& assetDir, SoundId id);

// Synthesises every sound into the sound folder of assetDir (created if missing). False with a
// message on failure.
bool bakeSounds(const std::string& assetDir, std::string& error);

// A clip as a WAV file of 16-bit mono PCM at AudioClip::kRate, and back. Reading takes only that
// form (what bakeSounds writes); anything else is refused with a message.
bool writeWav(const std::string& path, const AudioClip& clip, std::string& error);
bool readWav(const std::string& path, AudioClip& clip, std::string& error);

}  // namespace posy::art
