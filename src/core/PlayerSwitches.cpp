/*
 * Reads and writes two on/off switches as integers in the hub's preferences. Both sets of
 * overloads end in Read and Write, which take a pointer so that a missing hub and missing
 * preferences are handled in one place: reads give false and writes do nothing.
 */
#include "core/PlayerSwitches.h"

#include "core/GameHub.h"
#include "engine/services/Preferences.h"

namespace {

// Stored as 1 or 0; anything else that may stand in a hand-edited file reads as off.
bool Read(const GameHub* hub, const char* key) {
    const IPreferences* preferences = hub ? hub->platform.preferences : nullptr;
    return preferences && preferences->GetInt(key, 0) == 1;
}

void Write(const GameHub* hub, const char* key, bool on) {
    if (IPreferences* preferences = hub ? hub->platform.preferences : nullptr)
        preferences->SetInt(key, on ? 1 : 0);
}

}  // namespace

namespace PlayerSwitches {

bool ReduceMotion(const GameHub& hub) { return Read(&hub, REDUCE_MOTION_KEY); }
void SetReduceMotion(const GameHub& hub, bool on) { Write(&hub, REDUCE_MOTION_KEY, on); }
bool MusicOn(const GameHub& hub) { return Read(&hub, MUSIC_KEY); }
void SetMusicOn(const GameHub& hub, bool on) { Write(&hub, MUSIC_KEY, on); }

// The running hub is looked up on each call, so nothing here holds on to a hub that has been
// replaced.
bool ReduceMotion() { return Read(GameHub::Running(), REDUCE_MOTION_KEY); }
void SetReduceMotion(bool on) { Write(GameHub::Running(), REDUCE_MOTION_KEY, on); }
bool MusicOn() { return Read(GameHub::Running(), MUSIC_KEY); }
void SetMusicOn(bool on) { Write(GameHub::Running(), MUSIC_KEY, on); }

}  // namespace PlayerSwitches
