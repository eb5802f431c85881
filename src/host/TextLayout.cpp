/*
 * Works out how text breaks into lines and fits its control, with text sizes taken from the
 * caller's TextMeasure. Text passes through setText first, so that line breaks are uniform and
 * tabs are spaces before anything is measured. For captions, fittedText settles the font before
 * lines are made, since a button's wrapping must be measured in the font finally used. measuredBox
 * takes its box from labelLayout, so an auto-sized label's click area matches what is drawn.
 */
#include "host/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/FontTable.h"

namespace omok {

namespace {

std::string_view trimmedEnd(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The length of the UTF-8 character starting at s[i].
std::size_t charLength(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length: 0xEA starts three bytes, so a Hangul syllable is never split.
  // The minimum below keeps a character cut off at the end of the text within bounds.
  const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return std::min(n, s.size() - i);
}

// The text as it is set on lines: what breaks a line and what stands for a space.
std::string setText(std::string_view text) {
  std::string shown = displayText(text);
  std::replace(shown.begin(), shown.end(), '\t', ' ');
  return shown;
}

// A text box sets its text too wide for it condensed, down to this share of its width.
constexpr int kNarrowestTextBox = 70;

// Lines lie on whole pixels, one under another.
double linePitch(const TextMeasure::Metrics& m) {
  return std::ceil(m.lineHeight);
}

CaptionLayout captionLines(FittedText fit, std::vector<std::string> lines, TextMeasure& measure) {
  const TextMeasure::Metrics m = measure.metrics(fit.font);
  const double pitch = linePitch(m);
  // The last line counts with its unrounded height: three lines of 14.4 take 2 * 15 + 14.4 = 44.4.
  const double height = lines.empty() ? 0 : static_cast<double>(lines.size() - 1) * pitch + m.lineHeight;
  return {std::move(fit), std::move(lines), m.ascent, pitch, height};
}

}  // namespace

PixelFont pixelFont(const Font& design) {
  return {bestFamily(design.family), fontPixels(design.pointSize), design.bold};
}

std::string displayText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // The LF of a CR LF pair is skipped, or the pair would break the line twice.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string> wrappedLines(std::string_view text, double width, const PixelFont& font,
                                      TextMeasure& measure) {
  // `rest`, `paragraph` and `word` are views into this string, so it has to outlive the loop.
  const std::string shown = setText(text);
  std::vector<std::string> out;
  // Trailing spaces are not measured, so a word is not pushed to the next line by the spaces after
  // it.
  const auto wide = [&](std::string_view t) { return measure.width(font, trimmedEnd(t)) > width; };
  std::string_view rest = shown;
  for (;;) {
    const std::size_t end = rest.find('\n');
    // On the last paragraph `end` is npos and substr takes all that is left. Empty text still
    // yields one empty line, and so does a break at the very end.
    const std::string_view paragraph = rest.substr(0, end);
    if (width < 0) {
      out.emplace_back(trimmedEnd(paragraph));
    } else {
      std::string line;
      const auto push = [&] {
        out.emplace_back(trimmedEnd(line));
        line.clear();
      };
      // Words keep the spaces after them.
      for (std::size_t at = 0; at < paragraph.size();) {
        std::size_t next = paragraph.find(' ', at);
        // "ab  cd" is cut into "ab  " and "cd"; spaces that open a paragraph form a piece of their
        // own.
        next = next == std::string_view::npos ? paragraph.size() : paragraph.find_first_not_of(' ', next);
        if (next == std::string_view::npos) next = paragraph.size();
        const std::string_view word = paragraph.substr(at, next - at);
        at = next;
        if (!wide(line + std::string(word))) {
          line += word;
          continue;
        }
        // Even a word that must be split starts on a fresh line. The test avoids an empty line
        // before it.
        if (!line.empty()) push();
        if (!wide(word)) {
          line = word;
          continue;
        }
        for (std::size_t i = 0; i < word.size();) {
          const std::size_t n = charLength(word, i);
          const std::string_view ch = word.substr(i, n);
          // A line takes at least one character, however narrow the width, so no empty lines
          // arise. The word's last piece stays in `line`, and the next word may follow it.
          if (!line.empty() && wide(line + std::string(ch))) push();
          line += ch;
          i += n;
        }
      }
      out.emplace_back(trimmedEnd(line));
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return out;
}

LabelLayout labelLayout(const Control& c, TextMeasure& measure) {
  const PixelFont font = measure.font(c.font);
  const TextMeasure::Metrics m = measure.metrics(font);
  const double pitch = linePitch(m);
  LabelLayout out{boxOf(c), font, {}, m.ascent, pitch};
  const double wrapAt = c.wordWrap ? c.width : -1;
  if (!c.autoSize) {
    out.lines = wrappedLines(c.text, wrapAt, font, measure);
    return out;
  }
  // Empty text would come back from wrappedLines as one empty line; here the label has no lines
  // but keeps the height of one.
  if (c.text.empty()) {
    out.box.width = c.wordWrap ? c.width : 0;
    out.box.height = pitch;
    return out;
  }
  out.lines = wrappedLines(c.text, wrapAt, font, measure);
  if (!c.wordWrap) {
    double widest = 0;
    for (const std::string& line : out.lines) widest = std::max(widest, measure.width(font, line));
    // Without wrapping the widest line sets the width, rounded up so that the text is not wider
    // than its box.
    out.box.width = std::ceil(widest);
  }
  out.box.height = static_cast<double>(out.lines.size()) * pitch;
  return out;
}

HitBox measuredBox(const Control& c, TextMeasure& measure) {
  if (c.kind != ControlKind::Label || !c.autoSize) return boxOf(c);
  return labelLayout(c, measure).box;
}

FittedText fittedText(std::string_view text, double room, const Font& design, int narrowest,
                      TextMeasure& measure) {
  FittedText out{measure.font(design), 100};
  const std::string shown = setText(text);
  // Text with line breaks keeps the design's size; a button wraps it instead.
  if (shown.find('\n') != std::string::npos) return out;
  // With a room of 100 and a text 120 wide, 85 percent gives 102 and 80 gives 96, so the stretch
  // ends at 80. Pixels shrink only once condensing is used up, and text still too wide at 8 pixels
  // is returned that way.
  const auto fits = [&] { return measure.width(out.font, trimmedEnd(shown)) * out.stretch / 100 <= room; };
  while (!fits() && out.stretch - 5 >= narrowest) out.stretch -= 5;
  while (!fits() && out.font.pixels > 8) --out.font.pixels;
  return out;
}

CaptionLayout buttonCaption(const Control& c, TextMeasure& measure) {
  const double room = c.width - kButtonInset;
  // A `narrowest` of 100 rules out condensing, so a button's caption shrinks by pixels alone.
  FittedText fit = fittedText(c.text, room, c.font, 100, measure);
  std::vector<std::string> lines;
  // An empty caption gets no lines, which makes its height 0.
  if (!c.text.empty()) lines = wrappedLines(c.text, room, fit.font, measure);
  return captionLines(std::move(fit), std::move(lines), measure);
}

CaptionLayout textBoxCaption(const Control& c, TextMeasure& measure) {
  std::string line = setText(c.text);
  // This comes before fitting, because fittedText leaves text with line breaks at full size.
  // Trimming follows, so a break at the end goes too.
  std::replace(line.begin(), line.end(), '\n', ' ');
  line.resize(trimmedEnd(line).size());
  FittedText fit = fittedText(line, c.width - kTextBoxInset, c.font, kNarrowestTextBox, measure);
  // There is one line even for empty text, so the height is that of a full line, unlike an empty
  // button's.
  return captionLines(std::move(fit), {std::move(line)}, measure);
}

}  // namespace omok
