/*
 * Reads pictures drawn as text, one character per pixel, looking each up in the palette. The first
 * row sets the width that the other rows must match.
 */
#include "PixelArt.h"

#include "Lines.h"

namespace omok::art {

std::vector<Picture> parsePixelArt(std::string_view text, const std::string& fileName,
                                   const Palette& palette) {
  std::vector<Picture> pictures;
  std::vector<SourceLine> lines = splitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Blank lines and comments are skipped only between pictures. Inside one, a blank line is a
    // row of width 0 and '#' is looked up like any other symbol.
    if (isBlankOrComment(lines[i].text)) continue;
    std::vector<std::string> head = words(lines[i].text);
    if (head.size() != 2 || head[0] != "picture")
      throw SourceError(fileName, lines[i].number, "expected: picture NAME");
    const int headLine = lines[i].number;

    std::vector<const SourceLine*> rows;
    // Compares the raw text, so unlike in drawings an indented "end" is taken as a row. The
    // pointers stay valid because `lines` no longer changes.
    for (++i; i < lines.size() && lines[i].text != "end"; ++i) rows.push_back(&lines[i]);
    if (i == lines.size()) throw SourceError(fileName, headLine, "picture " + head[1] + " has no 'end'");
    if (rows.empty()) throw SourceError(fileName, headLine, "picture " + head[1] + " has no rows");

    const int width = static_cast<int>(rows[0]->text.size());
    Image image(width, static_cast<int>(rows.size()));
    for (int y = 0; y < image.height; ++y) {
      const SourceLine& row = *rows[y];
      if (static_cast<int>(row.text.size()) != width)
        throw SourceError(fileName, row.number,
                          "row is " + std::to_string(row.text.size()) +
                              " pixels wide, the picture's first row " + std::to_string(width));
      for (int x = 0; x < width; ++x) {
        const Rgba* colour = palette.find(row.text[x]);
        if (!colour)
          throw SourceError(
              fileName, row.number,
              std::string("unknown palette symbol '") + row.text[x] + "' at column " + std::to_string(x + 1));
        image.at(x, y) = *colour;
      }
    }
    pictures.push_back({head[1], std::move(image)});
  }
  return pictures;
}

}  // namespace omok::art
