/*
 * Lets one drawing show a picture from another source: the source is read and parsed by its
 * extension, the named picture is taken out, and it is then painted through a transform as a
 * textured rectangle. Reading a .draw source passes the chain on, which keeps nested stamps
 * checked.
 */
#include "Stamp.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "DrawScript.h"
#include "PixelArt.h"
#include "Shapes.h"

namespace omok::art {

Image loadSourcePicture(const std::string& path, const std::string& name, const Palette& palette,
                        const std::vector<std::string>& chain) {
  namespace fs = std::filesystem;
  // equivalent() sees through different spellings of one path, but reports an error for missing
  // files, hence the exists() tests first.
  for (const std::string& open : chain)
    if (fs::exists(open) && fs::exists(path) && fs::equivalent(open, path))
      throw std::runtime_error(path + " stamps itself");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read");
  std::ostringstream text;
  text << in.rdbuf();
  const std::string ext = fs::path(path).extension().string();
  std::vector<Picture> pictures;
  if (ext == ".pix")
    pictures = parsePixelArt(text.str(), path, palette);
  else if (ext == ".draw")
    pictures = runDrawScript(text.str(), path, palette, chain);
  else
    throw std::runtime_error(path + ": only .pix and .draw sources can be stamped");
  auto it = std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p) { return p.name == name; });
  if (it == pictures.end()) throw std::runtime_error(path + " has no picture " + name);
  return std::move(it->image);
}

void stampPicture(Image& image, const Image& picture, const Affine& toCanvas,
                  const std::vector<Clip>& clips) {
  const auto area = makeRect(0, 0, picture.width, picture.height);
  paintShaded(image, *area, toCanvas, clips, [&picture](Point, Point local) {
    // A point on the far edge, local.x == width, would floor to one column past the last; clamping
    // keeps the lookup inside.
    const int x = std::clamp(static_cast<int>(std::floor(local.x)), 0, picture.width - 1);
    const int y = std::clamp(static_cast<int>(std::floor(local.y)), 0, picture.height - 1);
    return picture.at(x, y);
  });
}

}  // namespace omok::art
