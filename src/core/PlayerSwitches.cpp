#include "core/PlayerSwitches.h"

#include "core/GameHub.h"
#include "engine/services/Preferences.h"

namespace {

// Stored as 1 or 0; anything else that may stand in a hand-edited file reads as off.
IPreferences* Preferences() {
    const GameHub* hub = GameHub::Running();
    return hub ? hub->platform.preferences : nullptr;
}

bool Read(const char* key) {
    const IPreferences* preferences = Preferences();
    return preferences && preferences->GetInt(key, 0) == 1;
}

void Write(const char* key, bool on) {
    if (IPreferences* preferences = Preferences())
        preferences->SetInt(key, on ? 1 : 0);
}

}  // namespace

namespace PlayerSwitches {

bool ReduceMotion() { return Read(REDUCE_MOTION_KEY); }
void SetReduceMotion(bool on) { Write(REDUCE_MOTION_KEY, on); }
bool MusicOn() { return Read(MUSIC_KEY); }
void SetMusicOn(bool on) { Write(MUSIC_KEY, on); }

}  // namespace PlayerSwitches
