#pragma once

namespace ZylAction {

// The program's own initialisation, run once by the application's Open event before any
// document event: the robot model's defaults (robo3D::Init), the preferences and 3D settings
// (ReadPrefer), File > Open Recent (ReadOpenRecent), the derived units, and the snapshot
// settings. A failure in any step ends it silently; start-up goes on with what the finished
// steps set.
void Initialize();

} // namespace ZylAction
