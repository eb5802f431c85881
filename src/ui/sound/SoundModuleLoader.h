#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "ui/sound/SoundBackend.h"

namespace omok {

// Opens the sound module (a shared library of the game's own) the first time it is asked for its
// backend, from whichever thread asks; the module then stays loaded. Nothing of the synthesiser
// or the sound outputs is mapped before.
class SoundModuleLoader {
 public:
  // The module found beside the program, or where an install puts it relative to the program.
  SoundModuleLoader();
  explicit SoundModuleLoader(std::filesystem::path module);

  // The backend; nullptr, with why, when the module cannot be loaded (and so on every call).
  SoundBackend* backend(std::string& why);

  // Where an install puts the module, relative to the program's folder.
  static std::filesystem::path installedPlace();

 private:
  std::filesystem::path module_;  // empty: found on the first call
  std::once_flag once_;
  SoundBackend* backend_ = nullptr;
  std::string why_;
};

}  // namespace omok
