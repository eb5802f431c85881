#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "ui/sound/SoundBackend.h"

namespace omok {

// Opens the sound modules (shared libraries of the game's own) as they are first needed, from
// whichever thread asks; each then stays loaded. The outputs' module is opened when the backend is
// first asked for, the synthesiser's when the first synthesiser is: the effects, which play
// ready-made clips, never load it. Nothing of either is mapped before.
class SoundModuleLoader {
 public:
  // The modules found beside the program, or where an install puts them relative to the program.
  SoundModuleLoader();
  // The modules of `folder`.
  explicit SoundModuleLoader(std::filesystem::path folder);
  ~SoundModuleLoader();
  SoundModuleLoader(const SoundModuleLoader&) = delete;
  SoundModuleLoader& operator=(const SoundModuleLoader&) = delete;

  // The backend, its outputs loaded; nullptr, with why, when their module cannot be loaded (and
  // so on every call). Its synthesiser() says the same when the synthesiser's cannot.
  SoundBackend* backend(std::string& why);

  // Where an install puts the modules, relative to the program's folder.
  static std::filesystem::path installedPlace();
  static constexpr const char* kOutputModule = "omok-sound-output.so";
  static constexpr const char* kSynthModule = "omok-sound-synth.so";

 private:
  class Opened;
  // The module `name`'s entry point `entry`; nullptr, with why, when it cannot be loaded.
  void* open(const char* name, const char* entry, std::string& why);
  SynthBackend* synth(std::string& why);

  std::filesystem::path folder_;  // empty: found on the first open
  std::once_flag outputOnce_;
  std::once_flag synthOnce_;
  OutputBackend* output_ = nullptr;
  SynthBackend* synth_ = nullptr;
  std::string outputWhy_;
  std::string synthWhy_;
  std::unique_ptr<Opened> opened_;
};

}  // namespace omok
