#pragma once
// The player's switches of the settings panel that live in the preferences
// (the device's, shared by every language): "reduce motion" and the
// background music. The sound switch itself stays in the progress record.
//
// Any code that animates asks ReduceMotion(): with it on, shakes, bursts and
// flying coins are left out and changes of position, size or opacity happen
// at once. Without preferences (tests of a part alone) both switches are off.
// Code that has a hub asks it; widgets, which have none, get the switches of
// the hub of the run (GameHub::Running()).

class GameHub;

namespace PlayerSwitches {

inline constexpr const char* REDUCE_MOTION_KEY = "reduceMotion";
inline constexpr const char* MUSIC_KEY = "music";

// True when the player asked for no motion: every animation becomes instant.
bool ReduceMotion(const GameHub& hub);
void SetReduceMotion(const GameHub& hub, bool on);

// True when the quiet background music should play (off until the player
// turns it on; the sound switch silences it as well).
bool MusicOn(const GameHub& hub);
void SetMusicOn(const GameHub& hub, bool on);

// The same on the hub of the run; off, and nothing stored, without one.
bool ReduceMotion();
void SetReduceMotion(bool on);
bool MusicOn();
void SetMusicOn(bool on);

}  // namespace PlayerSwitches
