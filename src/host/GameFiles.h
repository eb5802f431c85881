#pragma once

namespace omok {

// The files the game keeps in its data folder, by name. The rules read and write them through
// the host; the platform knows them too, so that nothing else (a session record) overwrites one.
inline constexpr const char* kPlayCounterFile = "omoksave.dat";
inline constexpr const char* kKeptFiles[] = {kPlayCounterFile};

}  // namespace omok
