#include "ui/sound/Soundfont.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "host/WorkingFiles.h"

namespace omok {

namespace {

unsigned u16(std::string_view s, std::size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}

unsigned long u32(std::string_view s, std::size_t at) {
  return u16(s, at) | static_cast<unsigned long>(u16(s, at + 2)) << 16;
}

void put16(std::string& s, std::size_t at, unsigned v) {
  s[at] = static_cast<char>(v & 0xff);
  s[at + 1] = static_cast<char>(v >> 8 & 0xff);
}

std::string le32(unsigned long v) {
  std::string s(4, '\0');
  put16(s, 0, v & 0xffff);
  put16(s, 2, v >> 16 & 0xffff);
  return s;
}

// A Standard MIDI File's events, as far as they read.
class MidiReader {
 public:
  explicit MidiReader(std::string_view midi) : data_(midi) {}

  // Calls `event(status, data1, data2)` for every channel message of every track (data2 0 where
  // the message has one data byte).
  template <typename Event>
  void each(Event event) {
    if (data_.substr(0, 4) != "MThd" || data_.size() < 14) return;
    std::size_t at = 8 + u32be(4);
    while (at + 8 <= data_.size() && data_.substr(at, 4) == "MTrk") {
      const std::size_t end = std::min(data_.size(), at + 8 + u32be(at + 4));
      track(at + 8, end, event);
      at = end;
    }
  }

 private:
  unsigned long u32be(std::size_t at) const {
    unsigned long v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(data_[at + i]);
    return v;
  }

  std::optional<unsigned long> number(std::size_t& at, std::size_t end) const {
    unsigned long v = 0;
    for (int i = 0; i < 4 && at < end; ++i) {
      const auto b = static_cast<unsigned char>(data_[at++]);
      v = v << 7 | (b & 0x7f);
      if ((b & 0x80) == 0) return v;
    }
    return std::nullopt;
  }

  template <typename Event>
  void track(std::size_t at, std::size_t end, Event& event) {
    unsigned status = 0;
    while (at < end) {
      if (!number(at, end) || at >= end) return;  // the delta time
      auto byte = static_cast<unsigned char>(data_[at]);
      if (byte == 0xff || byte == 0xf0 || byte == 0xf7) {
        at += byte == 0xff ? 2 : 1;
        const auto length = number(at, end);
        if (!length) return;
        at += *length;
        continue;
      }
      if (byte & 0x80) {
        status = byte;
        ++at;
      }
      if (status == 0 || at >= end) return;
      const unsigned kind = status & 0xf0;
      const std::size_t size = kind == 0xc0 || kind == 0xd0 ? 1 : 2;
      if (at + size > end) return;
      event(status, static_cast<unsigned char>(data_[at]),
            size == 2 ? static_cast<unsigned char>(data_[at + 1]) : 0u);
      at += size;
    }
  }

  std::string_view data_;
};

constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;

// The sizes of the preset data's records, in the order the file holds them.
constexpr std::array<std::pair<const char*, std::size_t>, 9> kRecords{{{"phdr", 38},
                                                                       {"pbag", 4},
                                                                       {"pmod", 10},
                                                                       {"pgen", 4},
                                                                       {"inst", 22},
                                                                       {"ibag", 4},
                                                                       {"imod", 10},
                                                                       {"igen", 4},
                                                                       {"shdr", 46}}};
enum Record { Phdr, Pbag, Pmod, Pgen, Inst, Ibag, Imod, Igen, Shdr };
constexpr unsigned kInstrumentGenerator = 41;

constexpr unsigned kKeyRangeGenerator = 43;
constexpr unsigned kVelocityRangeGenerator = 44;
constexpr unsigned kSampleGenerator = 53;

// A zone's key and velocity ranges, and whether it ends in an instrument or a sample (else it
// is the list's global zone, which serves all the others).
struct ZoneReach {
  unsigned keyLow = 0, keyHigh = 127, velocityLow = 0, velocityHigh = 127;
  bool global = true;
  bool reaches(const Notes& notes) const {
    for (const auto& [key, velocity] : notes)
      if (key >= static_cast<int>(keyLow) && key <= static_cast<int>(keyHigh) &&
          velocity >= static_cast<int>(velocityLow) && velocity <= static_cast<int>(velocityHigh))
        return true;
    return false;
  }
  Notes within(const Notes& notes) const {
    Notes in;
    for (const Note& n : notes)
      if (reaches({n})) in.insert(n);
    return in;
  }
};

// The preset data with the chosen presets alone, and of those with `notes` only the zones that
// sound one of the preset's notes; nothing when `pdta` does not read as preset data.
std::optional<std::string> subsetPresetData(std::string_view pdta, const std::set<Preset>& wanted,
                                            const std::map<Preset, Notes>* notes) {
  std::array<std::string_view, kRecords.size()> in;
  std::size_t at = 4;  // past "pdta"
  for (std::size_t i = 0; i < kRecords.size(); ++i) {
    if (at + 8 > pdta.size() || pdta.substr(at, 4) != kRecords[i].first) return std::nullopt;
    const std::size_t size = u32(pdta, at + 4);
    if (at + 8 + size > pdta.size() || size % kRecords[i].second != 0 || size < kRecords[i].second)
      return std::nullopt;
    in[i] = pdta.substr(at + 8, size);
    at += 8 + size;
  }
  auto count = [&](Record r) { return in[r].size() / kRecords[r].second; };
  auto record = [&](Record r, std::size_t i) {
    return in[r].substr(i * kRecords[r].second, kRecords[r].second);
  };
  std::array<std::string, kRecords.size()> out;
  auto index = [&](Record r) { return static_cast<unsigned>(out[r].size() / kRecords[r].second); };
  bool sound = true;
  auto reachOf = [&](Record gens, std::size_t g0, std::size_t g1, unsigned terminal) {
    ZoneReach z;
    for (std::size_t g = g0; g < g1; ++g) {
      const std::string_view gen = record(gens, g);
      const unsigned type = u16(gen, 0);
      const auto low = static_cast<unsigned char>(gen[2]), high = static_cast<unsigned char>(gen[3]);
      if (type == kKeyRangeGenerator) z.keyLow = low, z.keyHigh = high;
      if (type == kVelocityRangeGenerator) z.velocityLow = low, z.velocityHigh = high;
      if (type == terminal) z.global = false;
    }
    return z;
  };
  // Copies the zones [from, to) of bag list `bags` with their generators and modulators, those
  // that reach a note of `played` (all when it is null) and the global one; `each` may rewrite
  // a generator, and is told the zone's reach.
  auto copyZones = [&](Record bags, Record mods, Record gens, std::size_t from, std::size_t to,
                       unsigned terminal, const Notes* played, auto each) {
    for (std::size_t b = from; b < to && sound; ++b) {
      const std::size_t g0 = u16(record(bags, b), 0), g1 = u16(record(bags, b + 1), 0);
      const std::size_t m0 = u16(record(bags, b), 2), m1 = u16(record(bags, b + 1), 2);
      if (g0 > g1 || g1 > count(gens) || m0 > m1 || m1 > count(mods)) {
        sound = false;
        return;
      }
      const ZoneReach reach = reachOf(gens, g0, g1, terminal);
      if (played != nullptr && !reach.global && !reach.reaches(*played)) continue;
      std::string bag(4, '\0');
      put16(bag, 0, index(gens));
      put16(bag, 2, index(mods));
      out[bags] += bag;
      for (std::size_t m = m0; m < m1; ++m) out[mods] += record(mods, m);
      for (std::size_t g = g0; g < g1; ++g) {
        std::string gen(record(gens, g));
        each(gen, reach);
        out[gens] += gen;
      }
    }
  };
  auto bagRange = [&](Record headers, std::size_t at, std::size_t i, Record bags) {
    const std::size_t from = u16(record(headers, i), at), to = u16(record(headers, i + 1), at);
    if (from > to || to >= count(bags)) sound = false;
    return std::pair(from, to);
  };

  std::map<unsigned, unsigned> instruments;  // old index -> new
  std::vector<unsigned> instrumentOrder;
  std::map<unsigned, Notes> instrumentNotes;  // what each instrument is asked to sound
  const Notes none;
  for (std::size_t p = 0; p + 1 < count(Phdr) && sound; ++p) {
    const std::string_view header = record(Phdr, p);
    const Preset preset{static_cast<int>(u16(header, 22)), static_cast<int>(u16(header, 20))};
    if (!wanted.count(preset)) continue;
    const Notes* played = nullptr;
    if (notes != nullptr) {
      const auto it = notes->find(preset);
      played = it != notes->end() ? &it->second : &none;
    }
    std::string copy(header);
    put16(copy, 24, index(Pbag));
    out[Phdr] += copy;
    const auto [from, to] = bagRange(Phdr, 24, p, Pbag);
    copyZones(Pbag, Pmod, Pgen, from, to, kInstrumentGenerator, played,
              [&](std::string& gen, const ZoneReach& reach) {
                if (u16(gen, 0) != kInstrumentGenerator) return;
                const unsigned old = u16(gen, 2);
                if (old + 1 >= count(Inst)) {
                  sound = false;
                  return;
                }
                auto [it, added] =
                    instruments.try_emplace(old, static_cast<unsigned>(instrumentOrder.size()));
                if (added) instrumentOrder.push_back(old);
                if (played != nullptr) instrumentNotes[old].merge(reach.within(*played));
                put16(gen, 2, it->second);
              });
  }
  for (unsigned i : instrumentOrder) {
    if (!sound) break;
    std::string copy(record(Inst, i));
    put16(copy, 20, index(Ibag));
    out[Inst] += copy;
    const auto [from, to] = bagRange(Inst, 20, i, Ibag);
    copyZones(Ibag, Imod, Igen, from, to, kSampleGenerator, notes != nullptr ? &instrumentNotes[i] : nullptr,
              [](std::string&, const ZoneReach&) {});
  }
  if (!sound) return std::nullopt;
  // The lists' closing records.
  std::string end(record(Phdr, count(Phdr) - 1));
  put16(end, 24, index(Pbag));
  out[Phdr] += end;
  std::string bagEnd(4, '\0');
  put16(bagEnd, 0, index(Pgen));
  put16(bagEnd, 2, index(Pmod));
  out[Pbag] += bagEnd;
  out[Pmod] += std::string(kRecords[Pmod].second, '\0');
  out[Pgen] += std::string(kRecords[Pgen].second, '\0');
  end = record(Inst, count(Inst) - 1);
  put16(end, 20, index(Ibag));
  out[Inst] += end;
  put16(bagEnd, 0, index(Igen));
  put16(bagEnd, 2, index(Imod));
  out[Ibag] += bagEnd;
  out[Imod] += std::string(kRecords[Imod].second, '\0');
  out[Igen] += std::string(kRecords[Igen].second, '\0');
  out[Shdr] = in[Shdr];  // every sample, so that the instruments' sample numbers hold

  std::string body = "pdta";
  for (std::size_t i = 0; i < kRecords.size(); ++i) body += kRecords[i].first + le32(out[i].size()) + out[i];
  return "LIST" + le32(body.size()) + body;
}

bool readAt(int fd, std::size_t offset, std::string& out, std::size_t count) {
  out.resize(count);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = pread(fd, out.data() + done, count - done, static_cast<off_t>(offset + done));
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The loader's open files: a position in a subset, or a plain file.
struct Handle {
  const SoundfontSubset* subset = nullptr;
  std::FILE* plain = nullptr;
  long long position = 0;
};

constexpr std::string_view kSubsetPrefix = "omok-soundfont-subset:";

void* openFile(const char* name) {
  const std::string_view n(name);
  if (!n.starts_with(kSubsetPrefix)) {
    const int fd = openRegularFile(name);
    std::FILE* f = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    if (f == nullptr) {
      if (fd >= 0) ::close(fd);
      return nullptr;
    }
    return new Handle{nullptr, f, 0};
  }
  std::uintptr_t address = 0;
  const std::string_view digits = n.substr(kSubsetPrefix.size());
  if (std::from_chars(digits.data(), digits.data() + digits.size(), address, 16).ec != std::errc())
    return nullptr;
  return new Handle{reinterpret_cast<const SoundfontSubset*>(address), nullptr, 0};
}

int readFile(void* buffer, fluid_long_long_t count, void* handle) {
  auto* h = static_cast<Handle*>(handle);
  if (h->plain != nullptr)
    return std::fread(buffer, 1, static_cast<std::size_t>(count), h->plain) == static_cast<std::size_t>(count)
               ? FLUID_OK
               : FLUID_FAILED;
  if (h->position < 0 || h->subset->read(static_cast<std::size_t>(h->position), static_cast<char*>(buffer),
                                         static_cast<std::size_t>(count)) != static_cast<std::size_t>(count))
    return FLUID_FAILED;
  h->position += count;
  return FLUID_OK;
}

int seekFile(void* handle, fluid_long_long_t offset, int origin) {
  auto* h = static_cast<Handle*>(handle);
  if (h->plain != nullptr)
    return fseeko(h->plain, static_cast<off_t>(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
  const long long base = origin == SEEK_SET   ? 0
                         : origin == SEEK_CUR ? h->position
                                              : static_cast<long long>(h->subset->size());
  if (base + offset < 0) return FLUID_FAILED;
  h->position = base + offset;
  return FLUID_OK;
}

fluid_long_long_t tellFile(void* handle) {
  auto* h = static_cast<Handle*>(handle);
  return h->plain != nullptr ? ftello(h->plain) : h->position;
}

int closeFile(void* handle) {
  auto* h = static_cast<Handle*>(handle);
  if (h->plain != nullptr) std::fclose(h->plain);
  delete h;
  return FLUID_OK;
}

}  // namespace

std::set<Preset> presetsOf(std::string_view midi) {
  std::set<Preset> presets{{0, 0}, {kDrumBank, 0}};
  MidiReader reader(midi);
  std::array<int, 16> bank{};
  reader.each([&](unsigned status, unsigned data1, unsigned data2) {
    const int channel = static_cast<int>(status & 0x0f);
    if ((status & 0xf0) == 0xb0 && data1 == 0) bank[channel] = static_cast<int>(data2);  // bank select
    if ((status & 0xf0) == 0xc0)
      presets.insert({channel == kDrumChannel ? kDrumBank : bank[channel], static_cast<int>(data1)});
  });
  return presets;
}

std::unique_ptr<SoundfontSubset> SoundfontSubset::open(const std::string& path, std::string& header) {
  const int fd = openRegularFile(path);
  if (fd < 0) return nullptr;
  std::unique_ptr<SoundfontSubset> s(new SoundfontSubset);
  s->file_ = fdopen(fd, "rb");
  if (s->file_ == nullptr) {
    ::close(fd);
    return nullptr;
  }
  if (!readAt(fd, 0, header, 12) || header.substr(0, 4) != "RIFF" || header.substr(8, 4) != "sfbk")
    return nullptr;
  return s;
}

void SoundfontSubset::takeName() {
  char address[2 * sizeof(std::uintptr_t) + 1] = {};
  std::to_chars(address, address + sizeof address - 1, reinterpret_cast<std::uintptr_t>(this), 16);
  name_ = std::string(kSubsetPrefix) + address;
}

std::unique_ptr<SoundfontSubset> SoundfontSubset::whole(const std::string& path) {
  std::string header;
  std::unique_ptr<SoundfontSubset> s = open(path, header);
  struct stat st {};
  if (!s || ::fstat(fileno(s->file_), &st) != 0) return nullptr;
  s->head_ = static_cast<std::size_t>(st.st_size);
  s->riffSize_ = header.substr(4, 4);
  s->complete_ = true;
  s->takeName();
  return s;
}

std::map<Preset, Notes> notesOf(std::string_view midi) {
  std::array<std::set<Preset>, 16> presets;
  std::array<Notes, 16> notes;
  std::array<int, 16> bank{};
  for (int c = 0; c < 16; ++c) presets[c].insert(c == kDrumChannel ? Preset{kDrumBank, 0} : Preset{0, 0});
  MidiReader(midi).each([&](unsigned status, unsigned data1, unsigned data2) {
    const int channel = static_cast<int>(status & 0x0f);
    const unsigned kind = status & 0xf0;
    if (kind == 0xb0 && data1 == 0) bank[channel] = static_cast<int>(data2);
    if (kind == 0xc0)
      presets[channel].insert({channel == kDrumChannel ? kDrumBank : bank[channel], static_cast<int>(data1)});
    if (kind == 0x90 && data2 > 0) notes[channel].insert({static_cast<int>(data1), static_cast<int>(data2)});
  });
  std::map<Preset, Notes> out;
  for (int c = 0; c < 16; ++c)
    for (const Preset& p : presets[c]) out[p].insert(notes[c].begin(), notes[c].end());
  return out;
}

std::unique_ptr<SoundfontSubset> SoundfontSubset::make(const std::string& path,
                                                       const std::set<Preset>& presets) {
  return make(path, presets, nullptr);
}

std::unique_ptr<SoundfontSubset> SoundfontSubset::make(const std::string& path,
                                                       const std::map<Preset, Notes>& notes) {
  std::set<Preset> presets;
  for (const auto& [preset, played] : notes) presets.insert(preset);
  return make(path, presets, &notes);
}

bool SoundfontSubset::covers(std::string_view midi) const {
  if (complete_) return true;
  const std::map<Preset, Notes> wanted = notesOf(midi);
  for (const auto& [preset, played] : wanted) {
    if (!presets_.count(preset)) return false;
    if (!notes_) continue;
    const auto held = notes_->find(preset);
    if (!std::ranges::includes(held != notes_->end() ? held->second : Notes{}, played)) return false;
  }
  return true;
}

std::unique_ptr<SoundfontSubset> SoundfontSubset::make(const std::string& path,
                                                       const std::set<Preset>& presets,
                                                       const std::map<Preset, Notes>* notes) {
  std::string header;
  std::unique_ptr<SoundfontSubset> s = open(path, header);
  if (!s) return nullptr;
  const int fd = fileno(s->file_);
  const std::size_t fileEnd = 8 + u32(header, 4);
  // The preset data is the file's last part: the usual layout, INFO, sdta, pdta.
  std::size_t at = 12;
  std::string chunk;
  while (at + 12 <= fileEnd && readAt(fd, at, chunk, 12)) {
    const std::size_t size = u32(chunk, 4);
    if (chunk.substr(0, 4) == "LIST" && chunk.substr(8, 4) == "pdta") {
      if (at + 8 + size != fileEnd || !readAt(fd, at + 8, chunk, size)) return nullptr;
      std::set<Preset> wanted = presets;
      for (const Preset& p : presets) wanted.insert({0, p.second});
      // A bank 0 fallback may sound any note of the presets it stands in for.
      std::optional<std::map<Preset, Notes>> played;
      if (notes != nullptr) {
        played = *notes;
        for (const auto& [preset, n] : *notes) (*played)[{0, preset.second}].insert(n.begin(), n.end());
      }
      std::optional<std::string> tail = subsetPresetData(chunk, wanted, played ? &*played : nullptr);
      if (!tail) return nullptr;
      s->head_ = at;
      s->tail_ = std::move(*tail);
      s->riffSize_ = le32(s->size() - 8);
      s->presets_ = std::move(wanted);
      s->notes_ = std::move(played);
      s->takeName();
      return s;
    }
    at += 8 + size + (size & 1);
  }
  return nullptr;
}

SoundfontSubset::~SoundfontSubset() {
  if (file_ != nullptr) std::fclose(file_);
}

std::size_t SoundfontSubset::read(std::size_t offset, char* out, std::size_t count) const {
  std::size_t done = 0;
  if (offset < head_) {
    const std::size_t n = std::min(count, head_ - offset);
    std::string bytes;
    // pread keeps no position of its own: the synthesiser may read from two threads.
    if (!readAt(fileno(file_), offset, bytes, n)) return 0;
    for (std::size_t i = 0; i < 4; ++i)
      if (offset <= 4 + i && 4 + i < offset + n) bytes[4 + i - offset] = riffSize_[i];
    std::memcpy(out, bytes.data(), n);
    done = n;
  }
  if (done < count && offset + done >= head_) {
    const std::size_t from = offset + done - head_;
    if (from >= tail_.size()) return done;
    const std::size_t n = std::min(count - done, tail_.size() - from);
    std::memcpy(out + done, tail_.data() + from, n);
    done += n;
  }
  return done;
}

fluid_sfloader_t* SoundfontSubset::newLoader(fluid_settings_t* settings) {
  fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
  if (loader != nullptr)
    fluid_sfloader_set_callbacks(loader, openFile, readFile, seekFile, tellFile, closeFile);
  return loader;
}

}  // namespace omok
