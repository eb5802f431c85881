#include "ui/sound/SoundModuleLoader.h"

#include <dlfcn.h>

#include <utility>

#include "host/ProgramFolder.h"

namespace omok {

// The outputs of one module and the synthesiser of the other, the latter opened on first use.
class SoundModuleLoader::Opened final : public SoundBackend {
 public:
  explicit Opened(SoundModuleLoader& loader) : loader_(loader) {}
  std::unique_ptr<Synthesiser> synthesiser(const char* soundfont, const std::vector<std::string_view>& pieces,
                                           std::string& why) override {
    SynthBackend* synth = loader_.synth(why);
    return synth != nullptr ? synth->synthesiser(soundfont, pieces, why) : nullptr;
  }
  std::unique_ptr<SoundStream> stream(const StreamLabel& label, RenderSound render, std::string& why,
                                      const StreamEvents& events, bool* hung, Buffering ask) override {
    return loader_.output_->stream(label, std::move(render), why, events, hung, ask);
  }

 private:
  SoundModuleLoader& loader_;
};

SoundModuleLoader::SoundModuleLoader() = default;

SoundModuleLoader::SoundModuleLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

SoundModuleLoader::~SoundModuleLoader() = default;

std::filesystem::path SoundModuleLoader::installedPlace() {
  return OMOK_SOUND_MODULE_DIR;
}

void* SoundModuleLoader::open(const char* name, const char* entry, std::string& why) {
  std::filesystem::path module = folder_ / name;
  if (folder_.empty()) {
    // An installed copy's modules are at the installed place relative to the program (so that
    // a staged or moved install finds its own); a build's lie beside the program.
    const std::filesystem::path program = programFolder();
    std::error_code ec;
    module = program / installedPlace() / name;
    if (!std::filesystem::is_regular_file(module, ec)) module = program / name;
  }
  // Never closed: its threads and its libraries' own may outlive any one player.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = ::dlerror();
    why = "cannot load the sound module (" + std::string(error != nullptr ? error : module.string()) + ")";
    return nullptr;
  }
  void* found = ::dlsym(handle, entry);
  if (found == nullptr) why = "the sound module " + module.string() + " has no sound";
  return found;
}

SoundBackend* SoundModuleLoader::backend(std::string& why) {
  std::call_once(outputOnce_, [this] {
    auto entry = reinterpret_cast<OutputBackendEntry>(open(kOutputModule, kOutputBackendEntry, outputWhy_));
    output_ = entry != nullptr ? entry() : nullptr;
    if (entry != nullptr && output_ == nullptr) outputWhy_ = "the sound module has no sound";
    if (output_ != nullptr) opened_ = std::make_unique<Opened>(*this);
  });
  if (output_ == nullptr) why = outputWhy_;
  return opened_.get();
}

SynthBackend* SoundModuleLoader::synth(std::string& why) {
  std::call_once(synthOnce_, [this] {
    auto entry = reinterpret_cast<SynthBackendEntry>(open(kSynthModule, kSynthBackendEntry, synthWhy_));
    synth_ = entry != nullptr ? entry() : nullptr;
    if (entry != nullptr && synth_ == nullptr) synthWhy_ = "the sound module has no synthesiser";
  });
  if (synth_ == nullptr) why = synthWhy_;
  return synth_;
}

}  // namespace omok
