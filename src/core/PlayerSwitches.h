#pragma once
// The player's switches of the settings panel that live in the preferences
// (the device's, shared by every language): "reduce motion" and the
// background music. The sound switch itself stays in the progress record.
//
// Any code that animates asks ReduceMotion(): with it on, shakes, bursts and
// flying coins are left out and changes of position, size or opacity happen
// at once. Without preferences (tests of a part alone) both switches are off.
// Widgets have no hub of their own: the switches are those of the hub of the
// run (GameHub::Running()).

namespace PlayerSwitches {

inline constexpr const char* REDUCE_MOTION_KEY = "reduceMotion";
inline constexpr const char* MUSIC_KEY = "music";

// True when the player asked for no motion: every animation becomes instant.
bool ReduceMotion();
void SetReduceMotion(bool on);

// True when the quiet background music should play (off until the player
// turns it on; the sound switch silences it as well).
bool MusicOn();
void SetMusicOn(bool on);

}  // namespace PlayerSwitches
