#pragma once
// The short message about the player's progress, shown over whatever screen is
// up: restored from the last good copy, lost, or not being saved. A strip near
// the bottom of the screen ("SaveNotice", its text in "SaveNotice/Strip/Text") shows
// it in the player's language for a few seconds and lets taps through. While
// saving fails (a full disk, a read-only folder) it tries to save again every
// few seconds, so progress is on disk as soon as there is room again.

class Engine;
class GameHub;

// Makes the strip once; it is kept across scene loads. It saves the hub's record.
void InstallSaveNotice(GameHub& hub, Engine& engine);
