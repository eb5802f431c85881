/*
 * Rebuilds a soundfont in memory around the samples its instrument generators name. It splits the
 * RIFF file into its lists, marks the used sample headers with their stereo partners and numbers
 * them afresh in their old order. Their points are copied into a new pool with the offsets moved
 * to match, and the generators are rewritten last, since marking needs the old numbers. The views
 * taken on the way point into the caller's bytes, and a failed check returns nothing.
 */
#include "SampleCut.h"

#include <array>
#include <map>
#include <vector>

namespace omok {

namespace {

// Little-endian: the bytes 34 12 read as 0x1234. The caller must make sure that at + bytes lies
// within s.
unsigned long get(std::string_view s, std::size_t at, int bytes) {
  unsigned long v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
  return v;
}

void put(std::string& s, std::size_t at, unsigned long v, int bytes) {
  for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>(v >> (8 * i) & 0xff);
}

std::string le32(unsigned long v) {
  std::string s(4, '\0');
  put(s, 0, v, 4);
  return s;
}

std::string chunk(std::string_view id, std::string_view body) {
  return std::string(id) + le32(body.size()) + std::string(body) + (body.size() % 2 ? "\0" : "");
}

// The sub-chunks of a LIST body (past its type), by their ids in order.
std::optional<std::vector<std::pair<std::string, std::string_view>>> parts(std::string_view list) {
  std::vector<std::pair<std::string, std::string_view>> out;
  std::size_t at = 4;
  while (at + 8 <= list.size()) {
    const std::size_t size = get(list, at + 4, 4);
    if (at + 8 + size > list.size()) return std::nullopt;
    out.emplace_back(std::string(list.substr(at, 4)), list.substr(at + 8, size));
    // An odd size is followed by a pad byte it does not count: a 5-byte body whose id is at 4 puts
    // the next id at 18.
    at += 8 + size + (size & 1);
  }
  return out;
}

constexpr std::size_t kSampleHeader = 46;
constexpr std::size_t kGenerator = 4;
constexpr unsigned kSampleId = 53;
constexpr unsigned kRomSample = 0x8000;
// The format asks for this many zero points after each sample.
constexpr std::size_t kPadPoints = 46;

}  // namespace

std::optional<std::string> keepPlayedSamples(std::string_view file) {
  if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "sfbk") return std::nullopt;
  std::string_view info, sdta, pdta;
  for (std::size_t at = 12; at + 12 <= file.size();) {
    const std::size_t size = get(file, at + 4, 4);
    if (file.substr(at, 4) != "LIST" || at + 8 + size > file.size()) return std::nullopt;
    const std::string_view body = file.substr(at + 8, size);
    const std::string_view type = body.substr(0, 4);
    (type == "INFO" ? info : type == "sdta" ? sdta : type == "pdta" ? pdta : info) = body;
    at += 8 + size + (size & 1);
  }
  const auto samples = parts(sdta);
  auto presetData = parts(pdta);
  if (info.empty() || !samples || !presetData) return std::nullopt;
  std::string_view smpl;
  for (const auto& [id, body] : *samples)
    if (id == "smpl") smpl = body;
  std::string* igen = nullptr;
  std::string* shdr = nullptr;
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [id, body] : *presetData) out.emplace_back(id, std::string(body));
  // The pointers are taken only once out is filled, as growing it could move the strings.
  for (auto& [id, body] : out) {
    if (id == "igen") igen = &body;
    if (id == "shdr") shdr = &body;
  }
  if (igen == nullptr || shdr == nullptr || shdr->size() % kSampleHeader != 0 || shdr->size() < kSampleHeader)
    return std::nullopt;
  const std::size_t headers = shdr->size() / kSampleHeader - 1;  // the last one closes the list

  // The samples the instruments name, with their stereo partners.
  std::vector<bool> used(headers, false);
  for (std::size_t g = 0; g + kGenerator <= igen->size(); g += kGenerator) {
    if (get(*igen, g, 2) != kSampleId) continue;
    const std::size_t s = get(*igen, g + 2, 2);
    if (s >= headers) return std::nullopt;
    used[s] = true;
  }
  for (std::size_t s = 0; s < headers; ++s) {
    const std::size_t link = get(*shdr, s * kSampleHeader + 42, 2);
    const unsigned type = get(*shdr, s * kSampleHeader + 44, 2);
    // The mask passes over type 1, a mono sample, whose link means nothing.
    if (used[s] && (type & 0xe) != 0 && link < headers) used[link] = true;  // a right, left or linked one
  }

  // The size is taken before each insertion, so used samples 2, 5 and 9 become 0, 1 and 2.
  std::map<std::size_t, std::size_t> renumbered;
  for (std::size_t s = 0; s < headers; ++s)
    if (used[s]) renumbered.emplace(s, renumbered.size());
  std::string points;
  std::string headersOut;
  for (const auto& [old, fresh] : renumbered) {
    (void)fresh;  // the order alone places the samples
    std::string h = shdr->substr(old * kSampleHeader, kSampleHeader);
    const unsigned long start = get(h, 20, 4), end = get(h, 24, 4);
    // Offsets count 16-bit points, hence the doubling against the byte size of smpl.
    if ((get(h, 44, 2) & kRomSample) != 0 || start > end || 2 * end > smpl.size()) return std::nullopt;
    const unsigned long at = points.size() / 2;
    points += smpl.substr(2 * start, 2 * (end - start));
    points += std::string(2 * kPadPoints, '\0');
    // Start, end and both loop points shift alike. After one sample of 200 points and its 46
    // zeros, at is 246, so a start of 1000 becomes 246 and an end of 1500 becomes 746.
    for (std::size_t field = 20; field <= 32; field += 4) put(h, field, get(h, field, 4) - start + at, 4);
    const auto link = renumbered.find(get(h, 42, 2));
    put(h, 42, link != renumbered.end() ? link->second : 0, 2);
    headersOut += h;
  }
  // The closing header stays last and unchanged, as readers drop the final one from the count.
  headersOut += shdr->substr(headers * kSampleHeader);
  *shdr = headersOut;
  // The lookup finds each number, since the first pass marked all that the generators name.
  for (std::size_t g = 0; g + kGenerator <= igen->size(); g += kGenerator)
    if (get(*igen, g, 2) == kSampleId) put(*igen, g + 2, renumbered.at(get(*igen, g + 2, 2)), 2);

  std::string pdtaOut = "pdta";
  for (const auto& [id, body] : out) pdtaOut += chunk(id, body);
  const std::string body =
      chunk("LIST", info) + chunk("LIST", "sdta" + chunk("smpl", points)) + chunk("LIST", pdtaOut);
  return "RIFF" + le32(4 + body.size()) + "sfbk" + body;
}

}  // namespace omok
