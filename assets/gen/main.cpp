// Turns one art source of assets/ into the pictures it declares:
//   omok_artgen PALETTE SOURCE OUTDIR NAME...
// NAME lists the files the build expects from SOURCE; any difference fails the build, so the
// build's list of outputs and the sources never drift apart. Nothing is written unless the
// whole source is good.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "BmpFile.h"
#include "DrawScript.h"
#include "IcoFile.h"
#include "PixelArt.h"
#include "PngFile.h"

namespace fs = std::filesystem;
using namespace omok::art;

namespace {

// Both sides of an .ico picture must equal this; encode refuses other sizes.
constexpr int kIconSide = 32;

// Binary mode hands the parsers the bytes exactly as stored, with no line-end translation. An
// empty file yields an empty string rather than an error.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes beside the target and renames at the end, so a failed write throws before the old file is
// replaced. The inner block closes the stream first, since some systems refuse to rename an open
// file.
void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(temporary.string() + ": cannot write");
  }
  fs::rename(temporary, path);
}

// The extension of the picture's declared name, not of the source, picks the format. The match is
// case-sensitive, so "a.PNG" is refused.
std::vector<std::uint8_t> encode(const Picture& picture, const std::string& source) {
  const std::string ext = fs::path(picture.name).extension().string();
  if (ext == ".ico") {
    if (picture.image.width != kIconSide || picture.image.height != kIconSide)
      throw std::runtime_error(source + ": " + picture.name + " is " + std::to_string(picture.image.width) +
                               "x" + std::to_string(picture.image.height) + ", icons are 32x32");
    return encodeIco(picture.image);
  }
  if (ext == ".bmp") return encodeBmp(picture.image);
  if (ext == ".png") return encodePng(picture.image);
  throw std::runtime_error(source + ": " + picture.name + ": only .ico, .bmp and .png pictures are written");
}

std::vector<Picture> readSource(const fs::path& path, const Palette& palette) {
  const std::string text = readFile(path), ext = path.extension().string();
  if (ext == ".pix") return parsePixelArt(text, path.string(), palette);
  if (ext == ".draw") return runDrawScript(text, path.string(), palette);
  throw std::runtime_error(path.string() + ": a source is .pix (pixel art) or .draw (drawing)");
}

// Compares both ways: a declared name must be expected and an expected one declared. Duplicates
// are refused first, as two pictures of one name would be written to the same file and the set
// would hide it.
void checkNames(const std::vector<Picture>& pictures, const std::set<std::string>& expected,
                const std::string& source) {
  std::set<std::string> declared;
  for (const Picture& p : pictures)
    if (!declared.insert(p.name).second)
      throw std::runtime_error(source + ": " + p.name + " is declared twice");
  for (const std::string& name : declared)
    if (!expected.count(name))
      throw std::runtime_error(source + ": " + name +
                               " is not in the build's list of outputs of this source");
  for (const std::string& name : expected)
    if (!declared.count(name)) throw std::runtime_error(source + ": declares no picture " + name);
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own name, three paths and at least one picture name make five.
  if (argc < 5) {
    std::cerr << "usage: omok_artgen PALETTE SOURCE OUTDIR NAME...\n";
    return 2;
  }
  try {
    const Palette palette = Palette::parse(readFile(argv[1]), argv[1]);
    const std::vector<Picture> pictures = readSource(argv[2], palette);
    // The names from argv[4] on become a set, so one repeated on the command line counts once.
    checkNames(pictures, std::set<std::string>(argv + 4, argv + argc), argv[2]);

    // Encoding can still throw, for example on a wrong icon size, so all results are gathered
    // before the output directory is created or touched. files[i] belongs to pictures[i].
    std::vector<std::vector<std::uint8_t>> files;
    for (const Picture& p : pictures) files.push_back(encode(p, argv[2]));
    const fs::path outDir = argv[3];
    fs::create_directories(outDir);
    for (std::size_t i = 0; i < pictures.size(); ++i) writeFile(outDir / pictures[i].name, files[i]);
  } catch (const std::exception& e) {
    std::cerr << "omok_artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
