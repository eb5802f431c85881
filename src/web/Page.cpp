/*
 * Carries the host's calls from C++ to the page's JavaScript object and brings its results back.
 * Each EM_JS body receives strings as pointers to null-terminated UTF-8 and lists as JSON text,
 * and hands back several numbers at once through an array the caller owns. The functions in the
 * page namespace wrap those bodies in C++ types. Texts coming back are heap blocks that the
 * wrappers copy and free, so no raw pointer leaves this code.
 */
#include "web/Page.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "web/Json.h"

// Each call hands over to the page's object, Module.page (src/web/page/game.js). A text the page
// returns is copied into the heap; the caller frees it.
// clang-format off
EM_JS(void, omok_page_screen, (int form, const char* name, int step), {
  Module.page.screen(form, UTF8ToString(name), step);
});
EM_JS(void, omok_page_update, (int form, const char* json), { Module.page.update(form, UTF8ToString(json)); });
// HEAP32 is indexed in 32-bit words, so the byte address is shifted by 2: address 4096 is word
// 1024. The order left, top, right, bottom is the one frameMargins() reads back.
EM_JS(void, omok_page_frame, (int form, int* out), {
  const m = Module.page.frameMargins(form);
  HEAP32.set([m.left, m.top, m.right, m.bottom], out >> 2);
});
EM_JS(void, omok_page_place, (int form, int left, int top, double scale), { Module.page.placePanel(form, left, top, scale); });
// The page's box is opened and measured in one call; width and height land in size[0] and size[1].
// Both buttons and kept must be valid JSON, since JSON.parse throws otherwise.
EM_JS(void, omok_page_open_box, (const char* title, const char* text, const char* buttons, int withInput,
                                 const char* typed, const char* kept, int* size), {
  const s = Module.page.openBox(UTF8ToString(title), UTF8ToString(text), JSON.parse(UTF8ToString(buttons)),
                                withInput !== 0, UTF8ToString(typed), JSON.parse(UTF8ToString(kept)));
  HEAP32.set([s.width, s.height], size >> 2);
});
EM_JS(void, omok_page_place_box, (int left, int top), { Module.page.placeBox(left, top); });
// lengthBytesUTF8 leaves out the terminator, hence the extra byte: "é" takes 2 bytes and needs a
// block of 3. taken() frees the block.
EM_JS(char*, omok_page_box_text, (), {
  const text = Module.page.boxText();
  const n = lengthBytesUTF8(text) + 1, p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});
EM_JS(void, omok_page_close_box, (), { Module.page.closeBox(); });
EM_JS(void, omok_page_soft_keys, (const char* keys), { Module.page.softKeys(JSON.parse(UTF8ToString(keys))); });
EM_JS(void, omok_page_tooltip, (const char* text), { Module.page.tooltip(UTF8ToString(text)); });
EM_JS(double, omok_page_text_width, (const char* family, int pixels, int bold, const char* text), {
  return Module.page.textWidth(UTF8ToString(family), pixels, bold !== 0, UTF8ToString(text));
});
// Doubles are 8 bytes wide, so the address is shifted by 3 here, not by 2.
EM_JS(void, omok_page_font_rise, (const char* family, int pixels, int bold, double* out), {
  const m = Module.page.fontRise(UTF8ToString(family), pixels, bold !== 0);
  HEAPF64.set([m.ascent, m.descent], out >> 3);
});
// The await is why this one is EM_ASYNC_JS: C++ resumes only when the page's promise settles. The
// result is allocated after the wait and owned by the caller, as in omok_page_box_text.
EM_ASYNC_JS(char*, omok_page_next_event, (double waitMs), {
  const line = await Module.page.nextEvent(waitMs);
  const n = lengthBytesUTF8(line) + 1, p = _malloc(n);
  stringToUTF8(line, p, n);
  return p;
});
EM_JS(double, omok_page_now, (), { return performance.now(); });
EM_JS(int, omok_page_width, (), { return Module.page.width(); });
EM_JS(int, omok_page_height, (), { return Module.page.height(); });
// Fills five ints in the order localTime() unpacks them. JavaScript counts months from 0, so
// January gets 1 added to become 1.
EM_JS(void, omok_page_local_time, (int* out), {
  const d = new Date();
  HEAP32[out >> 2] = d.getFullYear();
  HEAP32[(out >> 2) + 1] = d.getMonth() + 1;
  HEAP32[(out >> 2) + 2] = d.getDate();
  HEAP32[(out >> 2) + 3] = d.getHours();
  HEAP32[(out >> 2) + 4] = d.getMinutes();
});
EM_JS(void, omok_page_music, (int form, const char* file), { Module.page.playMusic(form, UTF8ToString(file)); });
EM_JS(void, omok_page_stop_music, (int form), { Module.page.stopMusic(form); });
EM_JS(void, omok_page_effect, (const char* file), { Module.page.playEffect(UTF8ToString(file)); });
EM_JS(void, omok_page_warn, (const char* text), { console.warn('omok: ' + UTF8ToString(text)); });
// An absent name gives a null pointer, while a name present without a value ("?name=") gives an
// empty string; setting() keeps the two apart.
EM_JS(char*, omok_page_setting, (const char* name), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (value === null) return 0;
  const n = lengthBytesUTF8(value) + 1, p = _malloc(n);
  stringToUTF8(value, p, n);
  return p;
});
// The block is a 4-byte length followed by the bytes, without a terminator, so content holding
// zero bytes survives. Null means the page has no such file.
EM_JS(char*, omok_page_read, (const char* name), {
  const bytes = Module.page.readFile(UTF8ToString(name));
  if (bytes === null) return 0;
  const p = _malloc(bytes.length + 4);
  HEAP32[p >> 2] = bytes.length;
  HEAPU8.set(bytes, p + 4);
  return p;
});
// slice copies the bytes out of the heap, so the page may keep its array after C++ frees or reuses
// the memory.
EM_JS(int, omok_page_write, (const char* name, const char* bytes, int length), {
  return Module.page.writeFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length)) ? 1 : 0;
});
EM_JS(void, omok_page_save_record, (const char* name, const char* text), {
  Module.page.saveRecord(UTF8ToString(name), UTF8ToString(text));
});
EM_JS(void, omok_page_answer, (int id, const char* text), { Module.page.answerQuery(id, UTF8ToString(text)); });
EM_JS(void, omok_page_quit, (), { Module.page.quit(); });
// clang-format on

namespace omok::web::page {

namespace {

// Takes ownership of a malloc'ed text: copies it, then frees it. Null becomes an empty string, so
// a caller that must tell the two apart has to check first.
std::string taken(char* s) {
  std::string out = s != nullptr ? s : "";
  std::free(s);
  return out;
}

}  // namespace

void screen(FormId id, ScreenStep step) {
  // The step crosses as its number, so the values of ScreenStep are part of the agreement with the
  // page. The temporary name lives until the call returns.
  omok_page_screen(formIndex(id), formName(id).c_str(), static_cast<int>(step));
}

void update(FormId id, const std::string& json) {
  omok_page_update(formIndex(id), json.c_str());
}

Margins frameMargins(FormId id) {
  int m[4] = {0, 0, 0, 0};
  omok_page_frame(formIndex(id), m);
  return {m[0], m[1], m[2], m[3]};
}

void placePanel(FormId id, int left, int top, double scale) {
  omok_page_place(formIndex(id), left, top, scale);
}

Size openBox(const std::string& title, const std::string& text, const std::vector<BoxButton>& buttons,
             bool withInput, const std::string& defaultText, const std::vector<std::string>& keptKeys) {
  // The buttons become an array of [caption, post] pairs, as in [["Yes","y"],["No","n"]]; no
  // buttons give []. Going through text() keeps quotes in a caption from breaking the JSON.
  Json b;
  b.raw("[");
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (i > 0) b.raw(",");
    b.raw("[").text(buttons[i].caption).raw(",").text(buttons[i].post).raw("]");
  }
  b.raw("]");
  // The kept keys are a flat array of strings, in the order given.
  Json k;
  k.raw("[");
  for (std::size_t i = 0; i < keptKeys.size(); ++i) {
    if (i > 0) k.raw(",");
    k.text(keptKeys[i]);
  }
  k.raw("]");
  int size[2] = {0, 0};
  omok_page_open_box(title.c_str(), text.c_str(), b.str().c_str(), withInput ? 1 : 0, defaultText.c_str(),
                     k.str().c_str(), size);
  return {size[0], size[1]};
}

void placeBox(int left, int top) {
  omok_page_place_box(left, top);
}

std::string boxText() {
  return taken(omok_page_box_text());
}

void closeBox() {
  omok_page_close_box();
}

// Each key is sent as [caption, code, down, up]; the page gets no field names, so the order must
// stay as it is. An empty list sends [].
void softKeys(const std::vector<SoftKey>& keys) {
  Json j;
  j.raw("[");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) j.raw(",");
    j.raw("[").text(keys[i].caption).raw(",").text(keys[i].code).raw(",").text(keys[i].down).raw(",");
    j.text(keys[i].up).raw("]");
  }
  j.raw("]");
  omok_page_soft_keys(j.str().c_str());
}

void tooltip(const std::string& text) {
  omok_page_tooltip(text.c_str());
}

// Suspends the caller until the page has a line, so other page callbacks can run meanwhile; state
// read before the call may have changed after it.
std::string nextEvent(double waitMs) {
  return taken(omok_page_next_event(waitMs));
}

double textWidth(const PixelFont& font, const std::string& text) {
  return omok_page_text_width(font.family.c_str(), font.pixels, font.bold ? 1 : 0, text.c_str());
}

FontRise fontRise(const PixelFont& font) {
  double m[2] = {0, 0};
  omok_page_font_rise(font.family.c_str(), font.pixels, font.bold ? 1 : 0, m);
  return {m[0], m[1]};
}

double nowMs() {
  return omok_page_now();
}

DateTime localTime() {
  int parts[5] = {2000, 1, 1, 0, 0};
  omok_page_local_time(parts);
  return {parts[0], parts[1], parts[2], parts[3], parts[4]};
}

int width() {
  return omok_page_width();
}

int height() {
  return omok_page_height();
}

void playMusic(FormId owner, const std::string& file) {
  omok_page_music(formIndex(owner), file.c_str());
}

void stopMusic(FormId owner) {
  omok_page_stop_music(formIndex(owner));
}

// Nothing comes back only for a missing key: an empty file arrives as a block with length 0 and
// gives an empty string.
std::optional<std::string> readFile(const std::string& key) {
  char* block = omok_page_read(key.c_str());
  if (block == nullptr) return std::nullopt;
  int length = 0;
  std::memcpy(&length, block, sizeof length);
  // The length is passed explicitly, since a zero byte in the content would otherwise end the
  // string early. The copy has to be made before the block is freed.
  std::string content(block + 4, static_cast<std::size_t>(length));
  std::free(block);
  return content;
}

bool writeFile(const std::string& key, const std::string& content) {
  // Pointer and size go over instead of a C string, so zero bytes are written too. False when the
  // page reports that it did not store the content.
  return omok_page_write(key.c_str(), content.data(), static_cast<int>(content.size())) != 0;
}

void playEffect(const std::string& file) {
  omok_page_effect(file.c_str());
}

void warn(const std::string& text) {
  omok_page_warn(text.c_str());
}

std::optional<std::string> setting(const std::string& name) {
  char* value = omok_page_setting(name.c_str());
  // Checked before taken(), which would turn an unset name into an empty value.
  if (value == nullptr) return std::nullopt;
  return taken(value);
}

void saveRecord(const std::string& fileName, const std::string& text) {
  omok_page_save_record(fileName.c_str(), text.c_str());
}

void answerQuery(int id, const std::string& text) {
  omok_page_answer(id, text.c_str());
}

void quit() {
  omok_page_quit();
}

}  // namespace omok::web::page
