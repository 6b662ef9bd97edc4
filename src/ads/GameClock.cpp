/*
 * Answers with the engine's current game time, read anew at each call.
 */
#include "ads/GameClock.h"

#include "engine/Engine.h"

double EngineGameClock::Seconds() const { return engine_.Time().time; }
