/*
 * Turns one line posted by the web page into a PageInput. The line is split into words, the first
 * word picks the branch, and the helpers check the word count and convert each word, throwing
 * ScriptError on a mismatch. Verbs shared with the record go to the script reader instead, and
 * their result travels in command.
 */
#include "record/PageInput.h"

#include <charconv>
#include <vector>

#include "host/Query.h"
#include "record/Script.h"

namespace omok::record {

namespace {

double number(const Word& w) {
  const std::optional<double> v = w.quoted ? std::nullopt : parseNumber(w.raw);
  if (!v) throw ScriptError("not a number: " + w.raw);
  return *v;
}

// The number must fill the whole word: for 12px, from_chars stops at the p, short of the end, and
// the word is refused. A leading plus sign or a value too large for int fails as well.
int whole(const Word& w) {
  int v = 0;
  const auto [p, ec] = std::from_chars(w.raw.data(), w.raw.data() + w.raw.size(), v);
  if (w.quoted || ec != std::errc() || p != w.raw.data() + w.raw.size())
    throw ScriptError("not a whole number: " + w.raw);
  return v;
}

FormId form(const Word& w) {
  const std::optional<FormId> f = w.quoted ? std::nullopt : parseFormName(w.raw);
  if (!f) throw ScriptError("not a screen: " + w.raw);
  return *f;
}

// The limits include the verb itself, and w must not be empty because the message quotes its first
// word.
void count(const std::vector<Word>& w, std::size_t least, std::size_t most) {
  if (w.size() < least || w.size() > most)
    throw ScriptError("usage: " + w.front().raw + " takes other words");
}

}  // namespace

PageInput parsePageInput(std::string_view line) {
  const std::vector<Word> w = splitWords(line);
  if (w.empty()) throw ScriptError("an empty line");
  const std::string& verb = w.front().raw;
  PageInput in;
  using K = PageInput::Kind;
  if (verb == "answer" || verb == "desktop" || verb == "closebox" || verb == "desktopclose" ||
      verb == "menu" || verb == "seed") {
    Script script{std::string(line)};
    in.kind = K::Command;
    in.command = *script.next();
  } else if (verb == "pointerdown" || verb == "pointermove") {
    const bool down = verb == "pointerdown";
    // A press has five words, verb, screen, X, Y and button; a move has no button and so four.
    count(w, down ? 5 : 4, down ? 5 : 4);
    in.kind = down ? K::PointerDown : K::PointerMove;
    in.form = form(w[1]);
    in.x = number(w[2]);
    in.y = number(w[3]);
    if (down) in.button = whole(w[4]);
  } else if (verb == "pointerup" || verb == "fonts" || verb == "save" || verb == "timer") {
    count(w, 1, 1);
    in.kind = verb == "pointerup" ? K::PointerUp
              : verb == "fonts"   ? K::Fonts
              : verb == "save"    ? K::Save
                                  : K::Timer;
  } else if (verb == "keydown" || verb == "keyup") {
    const bool down = verb == "keydown";
    count(w, 3, down ? 4 : 3);
    in.kind = down ? K::KeyDown : K::KeyUp;
    // An unquoted place counts as no text at all, so it ends in the same error as a text that
    // cannot be decoded.
    const std::optional<std::string> key = w[1].quoted ? parseText(w[1].raw) : std::nullopt;
    if (!key) throw ScriptError("a key's place is a text: " + w[1].raw);
    in.key = *key;
    in.legacy = whole(w[2]);
    if (w.size() == 4) {
      if (w[3].raw != "repeat") throw ScriptError("keydown ends in repeat or nothing");
      in.repeat = true;
    }
  } else if (verb == "query") {
    count(w, 4, 4);
    in.kind = K::Query;
    in.form = form(w[1]);
    in.queryId = whole(w[2]);
    in.name = w[3].raw;
  } else {
    // Script verbs the page may not post, such as click or wait, end here too.
    throw ScriptError("the page posts no " + verb);
  }
  return in;
}

}  // namespace omok::record
