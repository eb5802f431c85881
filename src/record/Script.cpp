/*
 * Turns the bytes of a script into commands, one for each call. Bytes come from a source in
 * blocks; readLine cuts one raw line from the buffer and shows it to the watcher, nextLine drops
 * blank lines and comments, and next splits the rest into words and picks the command by the
 * first. The helpers before them each check one kind of argument and throw ScriptError without a
 * line number, which next fills in. A board takes further lines, so it reads them while it is
 * being parsed.
 */
#include "record/Script.h"

#include <charconv>
#include <chrono>
#include <limits>

#include "host/Query.h"

namespace omok::record {

namespace {

// The carriage return counts as blank, so a script with CR LF line ends reads like one with LF
// alone.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The whole word must be the number: "12x" stops from_chars before the end and "+5" is refused at
// its sign, so both give nothing. A value too big for 64 bits gives nothing as well.
std::optional<std::int64_t> parseInteger(std::string_view word) {
  std::int64_t value = 0;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || ec != std::errc() || p != word.data() + word.size()) return std::nullopt;
  return value;
}

// Both limits are allowed values. A number that does not fit 64 bits fails in parseInteger, so it
// is reported as not a whole number rather than as out of range.
std::int64_t integerArg(const Word& w, std::int64_t min, std::int64_t max, const char* what) {
  std::optional<std::int64_t> v = w.quoted ? std::nullopt : parseInteger(w.raw);
  if (!v) throw ScriptError(std::string(what) + " must be a whole number, not " + w.raw);
  if (*v < min || *v > max) throw ScriptError(std::string(what) + " out of range: " + w.raw);
  return *v;
}

std::string textArg(const Word& w, const char* what) {
  std::optional<std::string> text = parseText(w.raw);
  if (!text || text->empty()) throw ScriptError(std::string("bad ") + what + ": " + w.raw);
  return *text;
}

FormId formArg(const Word& w) {
  std::optional<FormId> id = w.quoted ? std::nullopt : parseFormName(w.raw);
  if (!id)
    throw ScriptError("unknown screen " + w.raw + " (" + formName(formAt(0)) + " to " +
                      formName(formAt(kFormCount - 1)) + ")");
  return *id;
}

void expectWords(const std::vector<Word>& words, std::size_t min, std::size_t max, const char* usage) {
  if (words.size() < min || words.size() > max) throw ScriptError(std::string("usage: ") + usage);
}

std::string fileNameArg(const Word& w) {
  const std::string name = textArg(w, "file name");
  if (!isPlainFileName(name)) throw ScriptError("not a file name in the working folder: " + w.raw);
  return name;
}

// A query is a bare word: a screen's name path, storyChapter or file(NAME).
std::string queryArg(const Word& w) {
  if (w.quoted) throw ScriptError("a query is not quoted: " + w.raw);
  const std::string_view q = w.raw;
  // "file(" and ")" take six characters, which leaves size - 6 for the name: "file(a.txt)" has 11,
  // so the 5 from index 5 on are checked. The query is still returned as written.
  if (q.size() > 6 && q.substr(0, 5) == "file(" && q.back() == ')') {
    const std::optional<std::string> name = parseText(q.substr(5, q.size() - 6));
    if (!name || !isPlainFileName(*name))
      throw ScriptError("not a file name in the working folder: " + w.raw);
  }
  return w.raw;
}

double randomArg(const Word& w) {
  // Only digits, points, signs and the exponent letter get through to parseNumber, which keeps out
  // words such as inf and nan. 1e-3 passes; 1 fails the range below, as the upper end is excluded.
  bool plain = !w.raw.empty() && !w.quoted;
  for (char c : w.raw)
    if (!(c >= '0' && c <= '9') && c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+') plain = false;
  std::optional<double> v = plain ? parseNumber(w.raw) : std::nullopt;
  if (!v || !(*v >= 0.0 && *v < 1.0)) throw ScriptError("random value must lie in [0, 1): " + w.raw);
  return *v;
}

DateTime dateArg(const Word& day, const Word& time) {
  DateTime d;
  const std::string& a = day.raw;
  const std::string& b = time.raw;
  auto digits = [](std::string_view s) {
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return !s.empty();
  };
  // The lengths are tested first, as the indexing and the substr calls after them rely on it. The
  // digit tests then leave std::stoi at most four plain digits, so it can neither throw nor take a
  // sign.
  bool ok = a.size() == 10 && a[4] == '-' && a[7] == '-' && b.size() == 5 && b[2] == ':' &&
            digits(std::string_view(a).substr(0, 4)) && digits(std::string_view(a).substr(5, 2)) &&
            digits(std::string_view(a).substr(8, 2)) && digits(std::string_view(b).substr(0, 2)) &&
            digits(std::string_view(b).substr(3, 2));
  if (ok) {
    d.year = std::stoi(a.substr(0, 4));
    d.month = std::stoi(a.substr(5, 2));
    d.day = std::stoi(a.substr(8, 2));
    d.hour = std::stoi(b.substr(0, 2));
    d.minute = std::stoi(b.substr(3, 2));
    // The calendar refuses days that the pattern lets through: 2023-02-29 has the right shape, but
    // ymd.ok() is false. 24:00 fails on the hour.
    const std::chrono::year_month_day ymd{std::chrono::year{d.year},
                                          std::chrono::month{static_cast<unsigned>(d.month)},
                                          std::chrono::day{static_cast<unsigned>(d.day)}};
    ok = ymd.ok() && d.hour < 24 && d.minute < 60;
  }
  if (!ok) throw ScriptError("usage: date YYYY-MM-DD HH:MM (a real date and time)");
  return d;
}

QueuedAnswer answerArg(const Word& w) {
  QueuedAnswer a;
  // The quotes decide: "yes" in quotes is a text answer, bare yes is the Yes answer.
  if (w.quoted) {
    std::optional<std::string> text = parseText(w.raw);
    if (!text) throw ScriptError("bad text " + w.raw);
    a.kind = QueuedAnswer::Kind::Text;
    a.text = *text;
  } else if (w.raw == "ok") {
    a.kind = QueuedAnswer::Kind::Ok;
  } else if (w.raw == "yes") {
    a.kind = QueuedAnswer::Kind::Yes;
  } else if (w.raw == "no") {
    a.kind = QueuedAnswer::Kind::No;
  } else if (w.raw == "cancel") {
    a.kind = QueuedAnswer::Kind::Cancel;
  } else {
    throw ScriptError("usage: answer ok|yes|no|cancel|\"TEXT\"");
  }
  return a;
}

}  // namespace

std::optional<FormId> parseFormName(std::string_view word) {
  constexpr std::string_view kPrefix = "Form";
  if (!word.starts_with(kPrefix)) return std::nullopt;
  const std::string_view digits = word.substr(kPrefix.size());
  int n = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The empty test must come before digits[0]. A leading zero is refused, so Form1 has no second
  // spelling Form01; from_chars takes a minus sign, which n < 1 catches. Names count from 1 and
  // formAt from 0, so Form6 gives formAt(5).
  if (digits.empty() || digits[0] == '0' || ec != std::errc() || p != digits.data() + digits.size() ||
      n < 1 || n > kFormCount)
    return std::nullopt;
  return formAt(n - 1);
}

bool isPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Words keep their raw spelling, so a caller can still tell a quoted 5 from a bare one. A quoted
// word has been through parseText once when this returns, which next relies on for file contents.
std::vector<Word> splitWords(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    Word w;
    if (line[i] == '"') {
      std::size_t j = i + 1;
      while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2 : 1;
      // A backslash moves the search on by two, so an escaped quote does not end the text. If the
      // backslash is the line's last character, j passes the end, hence >= and not ==.
      if (j >= line.size()) throw ScriptError("unterminated text");
      w.raw = std::string(line.substr(i, j + 1 - i));
      w.quoted = true;
      if (!parseText(w.raw)) throw ScriptError("bad escape in " + w.raw + " (\\r \\n \\t \\\" \\\\)");
      i = j + 1;
      if (i < line.size() && !isBlank(line[i])) throw ScriptError("a space must follow a text");
    } else {
      std::size_t j = i;
      while (j < line.size() && !isBlank(line[j])) {
        if (line[j] == '"') throw ScriptError("a text must start a word");
        ++j;
      }
      w.raw = std::string(line.substr(i, j - i));
      i = j;
    }
    words.push_back(std::move(w));
  }
  return words;
}

namespace {

// A script made in memory, handed out whole.
class TextSource final : public ScriptSource {
 public:
  explicit TextSource(std::string text) : text_(std::move(text)) {}
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t n = text_.copy(buffer, size, pos_);
    pos_ += n;
    return n;
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

constexpr std::size_t kReadBytes = std::size_t{1} << 16;

}  // namespace

// source_ refers to the object owned_ holds, so owned_ must stay declared before source_: members
// are built in that order.
Script::Script(std::string text) : owned_(std::make_unique<TextSource>(std::move(text))), source_(*owned_) {}

Script::Script(ScriptSource& source) : source_(source) {}

bool Script::readLine(std::string_view& line) {
  if (done_) return false;
  std::size_t searched = start_;
  for (;;) {
    const std::size_t end = buffer_.find('\n', searched);
    if (end != std::string::npos || atEnd_) {
      const std::size_t stop = end != std::string::npos ? end : buffer_.size();
      // Needed beside the check further down: a line can pass the limit within the block that also
      // brings its line feed. number_ still counts the line before, hence the + 1.
      if (stop - start_ > kLongestLineBytes)
        throw ScriptError("a line longer than " + std::to_string(kLongestLineBytes) + " bytes", number_ + 1);
      line_.assign(buffer_, start_, stop - start_);
      start_ = stop + 1;
      done_ = end == std::string::npos;
      break;
    }
    // Checked before more is read, so text without a line feed stops here with the buffer at most
    // about one block over the limit.
    if (buffer_.size() - start_ > kLongestLineBytes)
      throw ScriptError("a line longer than " + std::to_string(kLongestLineBytes) + " bytes", number_ + 1);
    // Lines already taken are dropped only now, when a new block is due, and not one by one. The
    // next search starts behind the old bytes, which hold no line feed.
    buffer_.erase(0, start_);
    start_ = 0;
    searched = buffer_.size();
    buffer_.resize(searched + kReadBytes);
    std::size_t got = 0;
    try {
      got = source_.read(buffer_.data() + searched, kReadBytes);
    } catch (ScriptError& e) {
      buffer_.resize(searched);
      if (e.line == 0) e.line = number_ + 1;
      throw;
    }
    buffer_.resize(searched + got);
    atEnd_ = got == 0;
  }
  ++number_;
  // A UTF-8 byte order mark would otherwise become part of the first word or hide a leading #.
  if (number_ == 1 && line_.starts_with("\xEF\xBB\xBF")) line_.erase(0, 3);
  if (watch_) watch_(line_, number_);
  line = line_;
  return true;
}

bool Script::nextLine(std::string_view& line, int& number) {
  std::string_view raw;
  while (readLine(raw)) {
    const std::string_view s = trim(raw);
    if (s.empty() || s.front() == '#') continue;
    line = s;
    number = number_;
    return true;
  }
  return false;
}

void Script::skipRest() {
  std::string_view line;
  while (readLine(line)) {
  }
}

std::optional<Command> Script::next() {
  std::string_view line;
  Command c;
  if (!nextLine(line, c.where.line)) return std::nullopt;
  // Copied now, because the view points into line_, which the rows of a board overwrite.
  c.where.text = std::string(line);
  try {
    const std::vector<Word> w = splitWords(line);
    const std::string& verb = w[0].raw;
    using K = Command::Kind;
    if (w[0].quoted) throw ScriptError("a line starts with a command word");

    if (verb == "seed") {
      expectWords(w, 2, 2, "seed N");
      c.kind = K::Seed;
      c.number = integerArg(w[1], std::numeric_limits<std::int64_t>::min(),
                            std::numeric_limits<std::int64_t>::max(), "seed");
    } else if (verb == "random") {
      if (w.size() < 2) throw ScriptError("usage: random R1 R2 ...");
      c.kind = K::Random;
      for (std::size_t i = 1; i < w.size(); ++i) c.randoms.push_back(randomArg(w[i]));
    } else if (verb == "date") {
      expectWords(w, 3, 3, "date YYYY-MM-DD HH:MM");
      c.kind = K::Date;
      c.date = dateArg(w[1], w[2]);
    } else if (verb == "desktop") {
      expectWords(w, 3, 3, "desktop W H");
      c.kind = K::Desktop;
      c.number = integerArg(w[1], 1, 1 << 20, "width");
      c.number2 = integerArg(w[2], 1, 1 << 20, "height");
    } else if (verb == "file") {
      expectWords(w, 3, 3, "file NAME \"CONTENT\"");
      if (!w[2].quoted) throw ScriptError("usage: file NAME \"CONTENT\"");
      c.kind = K::File;
      c.name = fileNameArg(w[1]);
      // splitWords has already parsed this text without failure, so the result is there to take.
      c.value = *parseText(w[2].raw);
    } else if (verb == "delete") {
      expectWords(w, 2, 2, "delete NAME");
      c.kind = K::Delete;
      c.name = fileNameArg(w[1]);
    } else if (verb == "set") {
      expectWords(w, 3, 3, "set QUERY VALUE");
      c.kind = K::Set;
      c.name = queryArg(w[1]);
      c.value = w[2].raw;
    } else if (verb == "board") {
      expectWords(w, 1, 1, "board, then 13 lines of 13 digits");
      c.kind = K::Board;
      for (int r = 0; r < kNamedCellSide; ++r) {
        std::string_view row;
        int number = c.where.line;
        // nextLine skips blank lines and comments between the rows too. A missing row is reported
        // at the board line, a bad one at its own.
        if (!nextLine(row, number)) throw ScriptError("the board needs 13 rows", c.where.line);
        bool ok = row.size() == static_cast<std::size_t>(kNamedCellSide);
        for (char ch : row) ok = ok && ch >= '1' && ch <= '5';
        if (!ok) throw ScriptError("a board row is 13 digits from 1 to 5", number);
        c.boardRows += std::string(row) + "\n";
      }
    } else if (verb == "start") {
      expectWords(w, 1, 3, "start [FORM [N]]");
      c.kind = K::Start;
      if (w.size() >= 2) {
        c.hasForm = true;
        c.form = formArg(w[1]);
      }
      if (w.size() == 3) {
        if (c.form != FormId::Story) throw ScriptError("only Form6 takes a chapter: start Form6 N");
        c.hasNumber = true;
        c.number =
            integerArg(w[2], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "chapter");
      }
    } else if (verb == "click") {
      expectWords(w, 2, 2, "click g6 | click FORM.CONTROL | click FORM");
      const std::string& target = w[1].raw;
      std::size_t dot = target.find('.');
      if (w[1].quoted) throw ScriptError("usage: click g6 | click FORM.CONTROL | click FORM");
      // A cell word is tried first, then a dot, then a bare form. Form2.A.B splits at its first
      // dot into Form2 and A.B.
      if (std::optional<CellName> cell = parseCellWord(target)) {
        c.kind = K::ClickCell;
        c.form = FormId::Game;
        c.cell = *cell;
        c.name = cellControlName(*cell);
      } else if (dot != std::string::npos) {
        c.kind = K::Click;
        c.form = formArg(Word{target.substr(0, dot), false});
        c.name = target.substr(dot + 1);
        if (c.name.empty()) throw ScriptError("no control after " + target);
      } else {
        c.kind = K::ClickForm;
        c.form = formArg(w[1]);
      }
    } else if (verb == "menu") {
      expectWords(w, 2, 2, "menu NAME");
      c.kind = K::Menu;
      c.form = FormId::Game;
      c.name = textArg(w[1], "menu name");
    } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
      expectWords(w, 3, 3, "key FORM CODE");
      c.kind = verb == "key" ? K::Key : verb == "keydown" ? K::KeyDown : K::KeyUp;
      c.form = formArg(w[1]);
      c.number = integerArg(w[2], 0, 0xFFFF, "key code");
    } else if (verb == "closebox") {
      expectWords(w, 2, 2, "closebox FORM");
      c.kind = K::CloseBox;
      c.form = formArg(w[1]);
    } else if (verb == "desktopclose") {
      expectWords(w, 2, 2, "desktopclose FORM");
      c.kind = K::DesktopClose;
      c.form = formArg(w[1]);
    } else if (verb == "wait") {
      expectWords(w, 2, 2, "wait MS");
      c.kind = K::Wait;
      c.number = integerArg(w[1], 0, kLongestWaitMs, "milliseconds");
    } else if (verb == "waitfor") {
      expectWords(w, 3, 4, "waitfor QUERY VALUE [MS]");
      c.kind = K::WaitFor;
      c.name = queryArg(w[1]);
      c.value = w[2].raw;
      c.hasNumber = w.size() == 4;
      // hasNumber keeps whether the time was written, since number alone cannot tell the default
      // from the same value given in the script.
      c.number = c.hasNumber ? integerArg(w[3], 0, kLongestWaitMs, "milliseconds") : kDefaultWaitForMs;
    } else if (verb == "answer") {
      expectWords(w, 2, 2, "answer ok|yes|no|cancel|\"TEXT\"");
      c.kind = K::Answer;
      c.answer = answerArg(w[1]);
    } else if (verb == "print") {
      expectWords(w, 2, 2, "print QUERY");
      c.kind = w[1].raw == "board" && !w[1].quoted ? K::PrintBoard : K::Print;
      c.name = queryArg(w[1]);
    } else if (verb == "expect") {
      expectWords(w, 3, 3, "expect QUERY VALUE");
      c.kind = K::Expect;
      c.name = queryArg(w[1]);
      c.value = w[2].raw;
    } else if (verb == "trace") {
      expectWords(w, 2, 2, "trace effects");
      if (w[1].raw != "effects" || w[1].quoted) throw ScriptError("usage: trace effects");
      c.kind = K::TraceEffects;
    } else {
      throw ScriptError("unknown command " + verb);
    }
  } catch (ScriptError& e) {
    // 0 means the error has no line yet. Errors from board rows and from reading bring their own,
    // which the command's line must not replace.
    if (e.line == 0) e.line = c.where.line;
    throw;
  }
  return c;
}

}  // namespace omok::record
