#include "ui/sound/SoundModuleLoader.h"

#include <dlfcn.h>

#include <utility>

#include "host/ProgramFolder.h"

namespace omok {

namespace {

constexpr const char* kModuleName = "omok-sound.so";

}  // namespace

SoundModuleLoader::SoundModuleLoader() = default;

SoundModuleLoader::SoundModuleLoader(std::filesystem::path module) : module_(std::move(module)) {}

std::filesystem::path SoundModuleLoader::installedPlace() {
  return std::filesystem::path(OMOK_SOUND_MODULE_DIR) / kModuleName;
}

SoundBackend* SoundModuleLoader::backend(std::string& why) {
  std::call_once(once_, [this] {
    std::filesystem::path module = module_;
    if (module.empty()) {
      // An installed copy's module is at the installed place relative to the program (so that
      // a staged or moved install finds its own); a build's lies beside the program.
      const std::filesystem::path program = programFolder();
      std::error_code ec;
      module = program / installedPlace();
      if (!std::filesystem::is_regular_file(module, ec)) module = program / kModuleName;
    }
    // Never closed: its threads and its libraries' own may outlive any one player.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* error = ::dlerror();
      why_ = "cannot load the sound module (" + std::string(error != nullptr ? error : module.string()) + ")";
      return;
    }
    auto entry = reinterpret_cast<SoundBackendEntry>(::dlsym(handle, kSoundBackendEntry));
    backend_ = entry != nullptr ? entry() : nullptr;
    if (backend_ == nullptr) why_ = "the sound module " + module.string() + " has no sound";
  });
  if (backend_ == nullptr) why = why_;
  return backend_;
}

}  // namespace omok
