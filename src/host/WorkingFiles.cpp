#include "host/WorkingFiles.h"

#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "host/Query.h"

namespace omok {

namespace fs = std::filesystem;

fs::path findFileNoCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  if (fs::is_regular_file(folder / name, ec)) return folder / name;
  const std::string lower = toLowerAscii(name);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (toLowerAscii(it->path().filename().string()) == lower && it->is_regular_file(ec)) return it->path();
  return {};
}

std::optional<std::string> readWholeFile(const fs::path& folder, const std::string& name) {
  const fs::path path = folder / name;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return content;
}

bool replaceFile(const fs::path& folder, const std::string& name, const std::string& content) {
  // A name of its own, so two runs in one folder never write into each other's file.
  std::random_device entropy;
  const fs::path temporary = folder / ("." + name + "." + std::to_string(entropy()) + ".tmp");
  std::error_code ec;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) {
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, folder / name, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace omok
