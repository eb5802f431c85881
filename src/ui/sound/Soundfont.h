#pragma once

#include <fluidsynth.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace omok {

// A General MIDI preset: (bank, program); the drum kits are bank 128.
using Preset = std::pair<int, int>;

// The presets a Standard MIDI File selects, with those every channel starts on (the piano, and the
// standard kit on channel 10). A file it cannot read yields what it read up to there.
std::set<Preset> presetsOf(std::string_view midi);

// A note as it starts: (key, velocity).
using Note = std::pair<int, int>;
using Notes = std::set<Note>;

// The notes a Standard MIDI File may start with each preset it selects (each of a channel's notes
// with each preset the channel selects at any time, its first included).
std::map<Preset, Notes> notesOf(std::string_view midi);

// A soundfont file seen with only some of its presets (or all): the others' instruments are never parsed
// (in a General MIDI soundfont most of the memory a loaded soundfont takes). Its samples are read
// from the file itself when the synthesiser asks for them.
class SoundfontSubset {
 public:
  // nullptr when the file cannot be read or is laid out other than as usual (then load it whole).
  // Each preset's program in bank 0 comes too: the synthesiser falls back to it.
  static std::unique_ptr<SoundfontSubset> make(const std::string& path, const std::set<Preset>& presets);
  // The same with only the zones of each preset that sound one of its `notes` (and of its bank 0
  // fallback those that sound one of the notes it may stand in for): of the samples, only those
  // the notes play are then ever loaded.
  static std::unique_ptr<SoundfontSubset> make(const std::string& path, const std::map<Preset, Notes>& notes);
  // The whole soundfont through the same loader, read where it lies; nullptr when it is no
  // readable regular soundfont file.
  static std::unique_ptr<SoundfontSubset> whole(const std::string& path);
  ~SoundfontSubset();
  SoundfontSubset(const SoundfontSubset&) = delete;
  SoundfontSubset& operator=(const SoundfontSubset&) = delete;

  // A loader for the synthesiser (fluid_synth_add_sfloader) that reads subsets by their name.
  static fluid_sfloader_t* newLoader(fluid_settings_t* settings);
  // What to pass to fluid_synth_sfload; valid while the subset lives.
  const std::string& name() const { return name_; }

  // Whether every preset of the file is seen.
  bool complete() const { return complete_; }
  // Whether the subset sounds every note of `midi` as the whole soundfont does.
  bool covers(std::string_view midi) const;
  const std::set<Preset>& presets() const { return presets_; }
  std::size_t size() const { return head_ + tail_.size(); }
  // Reads from the subset's bytes; how many were read.
  std::size_t read(std::size_t offset, char* out, std::size_t count) const;

 private:
  SoundfontSubset() = default;
  // The regular file `path` opened without blocking, its first 12 bytes in `header`; nullptr
  // when it is none or no soundfont.
  static std::unique_ptr<SoundfontSubset> open(const std::string& path, std::string& header);
  static std::unique_ptr<SoundfontSubset> make(const std::string& path, const std::set<Preset>& presets,
                                               const std::map<Preset, Notes>* notes);
  void takeName();

  std::FILE* file_ = nullptr;  // the soundfont: its samples, read where they lie
  std::size_t head_ = 0;       // the file's bytes up to its preset data, shown as they are
  std::string riffSize_;       // but for the size in the file's header
  std::string tail_;           // the preset data, of the chosen presets alone
  std::set<Preset> presets_;
  std::optional<std::map<Preset, Notes>> notes_;  // the notes whose zones it holds; else all
  bool complete_ = false;
  std::string name_;
};

}  // namespace omok
