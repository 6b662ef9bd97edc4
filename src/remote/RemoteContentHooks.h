#pragma once
// Wires the remote content client into the hub: start-up makes a new client
// through the hub's hooks.makeRemoteContent at every completed initialisation,
// and the currentComplect setter asks it whether a set is downloaded. The app
// calls InstallRemoteContent once, with the web facility it pumps per frame.

#include <cstdint>
#include <vector>

class GameHub;
class IWebRequests;

void InstallRemoteContent(GameHub& hub, IWebRequests& web);

// What a finished listing does to the progress record: UserData.remoteContent
// is created when missing, gets the listed sets found on the device, and the
// record is saved (nothing happens while no record is loaded).
void RecordListedSetsOnDevice(GameHub& hub, const std::vector<int32_t>& onDevice);
