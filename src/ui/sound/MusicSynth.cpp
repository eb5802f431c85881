#include "ui/sound/MusicSynth.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

namespace omok {

namespace {

// Voices kept ready: a stereo sample takes two, and the pieces never sound more than a dozen
// notes at once.
constexpr int kVoices = 64;

// A cut voice fades out within some 20 ms.
constexpr int kFadeFrames = 1024;

// FluidSynth logs from the audio thread too, in its own words and on lines of its own: the game
// says what went wrong itself, in one line.
void dropLibraryMessage(int /*level*/, const char* /*message*/, void* /*data*/) {}

void routeLibraryLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
      fluid_set_log_function(level, dropLibraryMessage, nullptr);
  });
}

}  // namespace

std::unique_ptr<MusicSynth> MusicSynth::create(const char* soundfont, std::optional<std::string_view> piece,
                                               std::string& why) {
  return create(soundfont, piece ? std::vector<std::string_view>{*piece} : std::vector<std::string_view>{},
                why);
}

std::unique_ptr<MusicSynth> MusicSynth::create(const char* soundfont,
                                               const std::vector<std::string_view>& pieces,
                                               std::string& why) {
  routeLibraryLogs();
  fluid_settings_t* settings = new_fluid_settings();
  if (settings == nullptr) {
    why = "no memory for the synthesiser";
    return nullptr;
  }
  fluid_settings_setnum(settings, "synth.sample-rate", kRate);
  fluid_settings_setnum(settings, "synth.gain", 0.5);
  // The pieces use a handful of instruments and few notes at once: only their samples are read
  // (when a channel selects one), and fewer voices are kept ready.
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(settings, "synth.polyphony", kVoices);
  // The loop's seam: the last bar's release and reverb ring on into the first, as in one long
  // performance. Every note of a piece ends by its last bar line, so nothing hangs.
  fluid_settings_setint(settings, "player.reset-synth", 0);
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  fluid_synth_t* synth = new_fluid_synth(settings);
  // Of a General MIDI soundfont's instruments the pieces use a handful; the others' zones alone
  // would take some 5 MB. The file is read through the game's own loader either way, which opens
  // only a regular file and never waits on one.
  std::map<Preset, Notes> notes;
  for (std::string_view piece : pieces)
    for (auto& [preset, played] : notesOf(piece)) notes[preset].merge(played);
  std::unique_ptr<SoundfontSubset> subset =
      pieces.empty() ? nullptr : SoundfontSubset::make(soundfont, notes);
  if (synth != nullptr) {
    fluid_synth_add_sfloader(synth, SoundfontSubset::newLoader(settings));
    if (subset && fluid_synth_sfload(synth, subset->name().c_str(), 1) == FLUID_FAILED) subset.reset();
    if (!subset) {
      subset = SoundfontSubset::whole(soundfont);
      if (subset && fluid_synth_sfload(synth, subset->name().c_str(), 1) == FLUID_FAILED) subset.reset();
    }
  }
  if (synth == nullptr || !subset) {
    std::error_code ec;
    const char* reason = synth == nullptr                          ? "no memory for the synthesiser"
                         : !std::filesystem::exists(soundfont, ec) ? "it is not there"
                         : !std::filesystem::is_regular_file(soundfont, ec)
                             ? "it is no regular file"
                             : "it is no soundfont the synthesiser reads";
    why = std::string("cannot load the soundfont ") + soundfont + " (" + reason + ")";
    if (synth != nullptr) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return nullptr;
  }
  return std::unique_ptr<MusicSynth>(new MusicSynth(settings, synth, std::move(subset)));
}

MusicSynth::MusicSynth(fluid_settings_t* settings, fluid_synth_t* synth,
                       std::unique_ptr<SoundfontSubset> subset)
    : settings_(settings), synth_(synth), subset_(std::move(subset)) {}

bool MusicSynth::covers(std::string_view midi) const {
  return subset_->covers(midi);
}

MusicSynth::~MusicSynth() {
  clear();
  delete_fluid_synth(synth_);
  delete_fluid_settings(settings_);
}

void MusicSynth::clear() {
  if (player_ != nullptr) {
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
  }
  // A reset alone lets the voices ring out their release: cut them as well, let the cut's short
  // fade play into nowhere, and reset again to empty the effects of what the fade fed them.
  fluid_synth_system_reset(synth_);
  fluid_synth_all_sounds_off(synth_, -1);
  float scratch[kChannels * kFadeFrames];
  render(scratch, kFadeFrames);
  fluid_synth_system_reset(synth_);
}

bool MusicSynth::start(std::string_view midi, Repeat repeat) {
  clear();
  player_ = new_fluid_player(synth_);
  if (player_ == nullptr) return false;
  if (fluid_player_add_mem(player_, midi.data(), midi.size()) != FLUID_OK) {
    clear();
    return false;
  }
  fluid_player_set_loop(player_, repeat == Repeat::Loop ? -1 : 1);
  fluid_player_play(player_);
  return true;
}

bool MusicSynth::finished() const {
  // The player is done at its last event; the notes it let go still ring out their release.
  return player_ != nullptr && fluid_player_get_status(player_) == FLUID_PLAYER_DONE &&
         fluid_synth_get_active_voice_count(synth_) == 0;
}

void MusicSynth::render(float* interleaved, std::size_t frames) {
  fluid_synth_write_float(synth_, static_cast<int>(frames), interleaved, 0, kChannels, interleaved, 1,
                          kChannels);
}

}  // namespace omok
