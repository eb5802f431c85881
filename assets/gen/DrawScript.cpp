/*
 * Turns a drawing source into finished pictures in two passes. The first cuts the text into
 * blocks, giving groups to the Runner and keeping pictures aside, so a picture may use a group
 * defined further down. The second runs each picture's body on its own image: every line becomes
 * an Args, which command() reads from left to right and turns into paint calls. 'use' runs a
 * group's body recursively with a combined transform, and 'stamp' brings in a picture from another
 * source. Faults end the run as a SourceError carrying the file and line.
 */
#include "DrawScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>

#include "Gradients.h"
#include "Lines.h"
#include "Paint.h"
#include "Shapes.h"
#include "Stamp.h"

namespace omok::art {

namespace {

// A picture's body runs at depth 0 and a group's one deeper than its user, so 16 groups can nest.
// The limit turns a group that uses itself into an error instead of endless recursion.
constexpr int kMaxDepth = 16;

// A group or picture as read: the line and words of its heading, and the raw lines up to its
// 'end'. The body is not checked until it runs, so a bad command in a group that is not used goes
// unreported.
struct Block {
  int line = 0;
  std::vector<std::string> head;
  std::vector<SourceLine> body;
};

// The words of one command, read left to right.
class Args {
 public:
  Args(const std::vector<std::string>& words, const std::string& file, int line, const Palette& palette)
      : words_(words), file_(file), line_(line), palette_(palette) {}

  [[noreturn]] void fail(const std::string& message) const { throw SourceError(file_, line_, message); }

  std::size_t left() const { return words_.size() - next_; }
  // Counts only the words not yet read, so call it before taking arguments when checking a
  // command's full list.
  void expect(std::size_t count) const {
    if (left() != count)
      fail("'" + words_[0] + "' takes " + std::to_string(count) + " arguments, got " +
           std::to_string(left()));
  }
  const std::string& word() {
    if (!left()) fail("'" + words_[0] + "' is missing an argument");
    return words_[next_++];
  }
  double number() {
    const std::string& w = word();
    double value = 0;
    auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    // The whole word must be consumed, so "12px" fails, and the finite check is needed because
    // from_chars also accepts "inf" and "nan".
    if (error != std::errc() || end != w.data() + w.size() || !std::isfinite(value))
      fail("'" + w + "' is not a number");
    return value;
  }
  Rgba colour() {
    const std::string& w = word();
    const Rgba* base = w.empty() ? nullptr : palette_.find(w[0]);
    if (!base) fail("unknown palette symbol '" + w.substr(0, 1) + "'");
    Rgba out = *base;
    if (w.size() == 1) return out;
    int alpha = -1;
    // For a two-character word such as "k/" the range is empty, which from_chars reports as an
    // error.
    auto [end, error] = std::from_chars(w.data() + 2, w.data() + w.size(), alpha);
    if (w[1] != '/' || error != std::errc() || end != w.data() + w.size() || alpha < 0 || alpha > 255)
      fail("a colour is a palette symbol, optionally followed by /ALPHA (0..255): '" + w + "'");
    // The suffix scales the palette's own alpha instead of replacing it: alpha 128 with /128 gives
    // 128 * 128 / 255 = 64.
    out.a = static_cast<std::uint8_t>(out.a * alpha / 255);
    return out;
  }

 private:
  const std::vector<std::string>& words_;
  const std::string& file_;
  int line_;
  const Palette& palette_;
  // Starts at 1 because word 0 is the command's name.
  std::size_t next_ = 1;
};

class Runner {
 public:
  Runner(const std::string& file, const Palette& palette, std::vector<std::string> chain)
      : file_(file), palette_(palette), chain_(std::move(chain)) {
    // With this file at its end, the chain handed on by stamp() names every drawing currently
    // being stamped, this one included.
    chain_.push_back(file);
  }

  void addGroup(Block block) {
    // Name and line are copied first, because the block is moved into the map and the error
    // message still needs them.
    const std::string name = block.head[1];
    const int line = block.line;
    if (!groups_.emplace(name, std::move(block)).second)
      throw SourceError(file_, line, "group " + name + " defined twice");
  }

  // The clips come by value, so clips set or cleared inside a group end with it and leave its
  // user's clips alone. Within one body they carry over from line to line, as command() takes them
  // by reference.
  void run(const std::vector<SourceLine>& body, Image& image, const Affine& toCanvas, std::vector<Clip> clips,
           int depth) const {
    for (const SourceLine& line : body) {
      std::vector<std::string> w = words(line.text);
      if (!w.empty()) command(Args(w, file_, line.number, palette_), w[0], image, toCanvas, clips, depth);
    }
  }

 private:
  void command(Args args, const std::string& name, Image& image, const Affine& toCanvas,
               std::vector<Clip>& clips, int depth) const {
    auto draw = [&](std::unique_ptr<Shape> shape, Rgba colour) {
      paint(image, *shape, toCanvas, clips, colour);
    };
    if (name == "fill") {
      args.expect(1);
      paintAll(image, args.colour());
    } else if (name == "rect") {
      args.expect(5);
      // Arguments are read into named values first, since C++ does not fix the order in which a
      // call's arguments are evaluated. The same holds for the commands below.
      const double x = args.number(), y = args.number(), w = args.number(), h = args.number();
      draw(makeRect(x, y, w, h), args.colour());
    } else if (name == "roundrect") {
      args.expect(6);
      const double x = args.number(), y = args.number(), w = args.number(), h = args.number();
      const double r = args.number();
      draw(makeRoundRect(x, y, w, h, r), args.colour());
    } else if (name == "gradient") {
      args.expect(6);
      const double x1 = args.number(), y1 = args.number(), x2 = args.number(), y2 = args.number();
      const Rgba from = args.colour(), to = args.colour();
      paintGradient(image, toCanvas, clips, {x1, y1}, {x2, y2}, from, to);
    } else if (name == "ellipse") {
      args.expect(5);
      const double cx = args.number(), cy = args.number(), rx = args.number(), ry = args.number();
      draw(makeEllipse(cx, cy, rx, ry), args.colour());
    } else if (name == "circle") {
      args.expect(4);
      const double cx = args.number(), cy = args.number(), r = args.number();
      draw(makeEllipse(cx, cy, r, r), args.colour());
    } else if (name == "ring") {
      args.expect(6);
      const double cx = args.number(), cy = args.number(), rx = args.number(), ry = args.number();
      const double width = args.number();
      draw(makeRing(cx, cy, rx, ry, width), args.colour());
    } else if (name == "arc") {
      args.expect(8);
      const double cx = args.number(), cy = args.number(), rx = args.number(), ry = args.number();
      const double from = args.number(), to = args.number(), width = args.number();
      std::vector<Point> points = arcPoints(cx, cy, rx, ry, from, to);
      // The count is taken before the points are moved, as the move could happen before a size()
      // call in the same argument list. The stroke gets one width per point.
      const std::size_t n = points.size();
      draw(makeStroke(std::move(points), std::vector<double>(n, width)), args.colour());
    } else if (name == "line") {
      args.expect(6);
      const double x1 = args.number(), y1 = args.number(), x2 = args.number(), y2 = args.number();
      const double width = args.number();
      draw(makeStroke({{x1, y1}, {x2, y2}}, {width, width}), args.colour());
    } else if (name == "spiral") {
      args.expect(9);
      const double cx = args.number(), cy = args.number(), r0 = args.number(), r1 = args.number();
      const double from = args.number(), to = args.number(), w0 = args.number(), w1 = args.number();
      std::vector<Point> points = spiralPoints(cx, cy, r0, r1, from, to);
      std::vector<double> widths;
      for (std::size_t i = 0; i < points.size(); ++i)
        widths.push_back(w0 + (w1 - w0) * i / (points.size() - 1));
      draw(makeStroke(std::move(points), std::move(widths)), args.colour());
    } else if (name == "poly") {
      // The colour comes first here because the number of coordinates varies.
      const Rgba colour = args.colour();
      if (args.left() < 6 || args.left() % 2) args.fail("'poly' takes a colour and three or more X Y pairs");
      std::vector<Point> points;
      while (args.left()) {
        const double x = args.number(), y = args.number();
        points.push_back({x, y});
      }
      draw(makePolygon(std::move(points)), colour);
    } else if (name == "drop") {
      args.expect(5);
      const double cx = args.number(), cy = args.number(), r = args.number(), tip = args.number();
      draw(makeDrop(cx, cy, r, tip), args.colour());
    } else if (name == "star") {
      args.expect(7);
      const double cx = args.number(), cy = args.number(), outer = args.number(), inner = args.number();
      const double points = args.number(), turn = args.number();
      // The count is read as a double like other numbers, so 5.5 has to be turned away before the
      // cast would cut it to 5.
      if (points < 2 || points != std::floor(points))
        args.fail("a star has a whole number of points, 2 or more");
      draw(makePolygon(starPoints(cx, cy, outer, inner, static_cast<int>(points), turn)), args.colour());
    } else if (name == "shade" || name == "dither") {
      shade(args, name, image, toCanvas, clips);
    } else if (name == "glow") {
      args.expect(4);
      const double cx = args.number(), cy = args.number(), r = args.number();
      paintShaded(image, *makeEllipse(cx, cy, r, r), toCanvas, clips, radialGlow({cx, cy}, r, args.colour()));
    } else if (name == "stamp") {
      stamp(args, image, toCanvas, clips);
    } else if (name == "clip") {
      if (args.left() == 1) {
        if (args.word() != "off") args.fail("expected: clip X Y W H, or clip off");
        // Also drops the clips inherited from the user of this group, for the rest of this body.
        clips.clear();
        return;
      }
      args.expect(4);
      const double x = args.number(), y = args.number(), w = args.number(), h = args.number();
      // Stores the inverse of the transform in force now, so the rectangle keeps the position and
      // turn of its group. Clips add up, and a sample must lie in all of them. For example, clip
      // 10 20 30 40 keeps x from 10 to 40 and y from 20 to 60.
      clips.push_back({toCanvas.inverse(), {x, y, x + w, y + h}});
    } else if (name == "use") {
      const std::string& group = args.word();
      if (args.left() != 0 && args.left() != 2 && args.left() != 3 && args.left() != 4)
        args.fail("expected: use NAME [DX DY [TURN [SCALE]]]");
      // left() is asked again before each read, so the arguments not given fall back to no shift,
      // no turn and scale 1.
      const double dx = args.left() ? args.number() : 0, dy = args.left() ? args.number() : 0;
      const double turn = args.left() ? args.number() : 0, scale = args.left() ? args.number() : 1;
      auto it = groups_.find(group);
      if (it == groups_.end()) args.fail("no group named " + group);
      if (depth >= kMaxDepth) args.fail("groups nested too deep (does " + group + " use itself?)");
      // Applied from right to left: scale, turn, then shift. With DX 10, DY 5, TURN 90 and SCALE
      // 2, the point (1, 0) goes to (2, 0), then (0, 2), then (10, 7).
      const Affine inner = Affine::translate(dx, dy).after(Affine::rotate(turn)).after(Affine::scale(scale));
      run(it->second.body, image, toCanvas.after(inner), clips, depth + 1);
    } else {
      args.fail("unknown command '" + name + "'");
    }
  }

  // shade|dither X Y W H FROM TO down|right
  static void shade(Args& args, const std::string& name, Image& image, const Affine& toCanvas,
                    const std::vector<Clip>& clips) {
    args.expect(7);
    const double x = args.number(), y = args.number(), w = args.number(), h = args.number();
    const Rgba from = args.colour(), to = args.colour();
    const std::string& direction = args.word();
    if (direction != "down" && direction != "right") args.fail("a shade runs 'down' or 'right'");
    // The gradient's box matches the painted rectangle, so the blend starts and ends exactly at
    // its edges.
    const Box box{x, y, x + w, y + h};
    const bool down = direction == "down";
    paintShaded(
        image, *makeRect(x, y, w, h), toCanvas, clips,
        name == "shade" ? linearGradient(box, down, from, to) : ditheredGradient(box, down, from, to));
  }

  // stamp SOURCE NAME [X Y [SCALE]]: SOURCE is a file name beside this drawing.
  void stamp(Args& args, Image& image, const Affine& toCanvas, const std::vector<Clip>& clips) const {
    if (args.left() != 2 && args.left() != 4 && args.left() != 5)
      args.fail("expected: stamp SOURCE NAME [X Y [SCALE]]");
    const std::string source = args.word(), picture = args.word();
    const double x = args.left() ? args.number() : 0, y = args.left() ? args.number() : 0;
    const double scale = args.left() ? args.number() : 1;
    // Resolved against the drawing's own folder, so the result does not depend on where the
    // program was started.
    const std::string path = (std::filesystem::path(file_).parent_path() / source).string();
    Image stamped;
    try {
      stamped = loadSourcePicture(path, picture, palette_, chain_);
    } catch (const std::exception& e) {
      // Reported again at the stamp command's line, with the inner message kept, so the log shows
      // which drawing asked for the picture.
      args.fail(e.what());
    }
    stampPicture(image, stamped, toCanvas.after(Affine::translate(x, y)).after(Affine::scale(scale)), clips);
  }

  // Both references point at runDrawScript's parameters, which outlive the runner.
  const std::string& file_;
  const Palette& palette_;
  std::vector<std::string> chain_;
  std::map<std::string, Block> groups_;
};

}  // namespace

std::vector<Picture> runDrawScript(std::string_view text, const std::string& fileName, const Palette& palette,
                                   const std::vector<std::string>& chain) {
  std::vector<SourceLine> lines = splitLines(text);
  std::vector<Block> pictures;
  Runner runner(fileName, palette, chain);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Block block{lines[i].number, words(lines[i].text), {}};
    if (block.head.empty()) continue;
    const std::string& kind = block.head[0];
    // Checking the word count here is what makes the later reads of head[1] to head[3] valid.
    if (!((kind == "group" && block.head.size() == 2) || (kind == "picture" && block.head.size() == 4)))
      throw SourceError(fileName, block.line, "expected: group NAME, or picture NAME WIDTH HEIGHT");
    // Compares words, so an indented "end" or one followed by a comment also closes the block. The
    // index stops on that line and the outer loop steps past it.
    for (++i; i < lines.size() && words(lines[i].text) != std::vector<std::string>{"end"}; ++i)
      block.body.push_back(lines[i]);
    // Without an 'end' the block swallows the rest of the file, so the error points at its
    // heading.
    if (i == lines.size())
      throw SourceError(fileName, block.line, kind + " " + block.head[1] + " has no 'end'");
    if (kind == "group")
      runner.addGroup(std::move(block));
    else
      pictures.push_back(std::move(block));
  }

  std::vector<Picture> out;
  for (const Block& block : pictures) {
    int size[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const std::string& w = block.head[2 + k];
      auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), size[k]);
      if (error != std::errc() || end != w.data() + w.size() || size[k] < 1 || size[k] > 4096)
        throw SourceError(fileName, block.line, "a picture's size is two whole numbers 1 to 4096");
    }
    Image image(size[0], size[1]);
    // Each picture starts with the identity transform and no clips, so nothing carries over from
    // the one before.
    runner.run(block.body, image, Affine{}, {}, 0);
    out.push_back({block.head[1], std::move(image)});
  }
  return out;
}

}  // namespace omok::art
