#include "web/Page.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

// Each call hands over to the page's object, Module.page (src/web/page/game.js). A text the page
// returns is copied into the heap; the caller frees it.
// clang-format off
EM_JS(void, omok_page_screen, (int form, int step), { Module.page.screen(form, step); });
EM_JS(void, omok_page_update, (int form, const char* json), { Module.page.update(form, UTF8ToString(json)); });
EM_ASYNC_JS(int, omok_page_message, (const char* title, const char* text, int yesNo), {
  return await Module.page.message(UTF8ToString(title), UTF8ToString(text), yesNo != 0);
});
EM_ASYNC_JS(char*, omok_page_input, (const char* prompt, const char* title, const char* typed), {
  const answer = await Module.page.input(UTF8ToString(prompt), UTF8ToString(title), UTF8ToString(typed));
  if (answer === null) return 0;
  const n = lengthBytesUTF8(answer) + 1, p = _malloc(n);
  stringToUTF8(answer, p, n);
  return p;
});
EM_ASYNC_JS(char*, omok_page_next_event, (double waitMs), {
  const line = await Module.page.nextEvent(waitMs);
  const n = lengthBytesUTF8(line) + 1, p = _malloc(n);
  stringToUTF8(line, p, n);
  return p;
});
EM_JS(double, omok_page_now, (), { return performance.now(); });
EM_JS(int, omok_page_width, (), { return Module.page.width(); });
EM_JS(int, omok_page_height, (), { return Module.page.height(); });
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
EM_JS(char*, omok_page_setting, (const char* name), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (value === null) return 0;
  const n = lengthBytesUTF8(value) + 1, p = _malloc(n);
  stringToUTF8(value, p, n);
  return p;
});
EM_JS(char*, omok_page_read, (const char* name), {
  const bytes = Module.page.readFile(UTF8ToString(name));
  if (bytes === null) return 0;
  const p = _malloc(bytes.length + 4);
  HEAP32[p >> 2] = bytes.length;
  HEAPU8.set(bytes, p + 4);
  return p;
});
EM_JS(int, omok_page_write, (const char* name, const char* bytes, int length), {
  return Module.page.writeFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length)) ? 1 : 0;
});
EM_JS(void, omok_page_answer, (int id, const char* text), { Module.page.answerQuery(id, UTF8ToString(text)); });
EM_JS(void, omok_page_quit, (), { Module.page.quit(); });
// clang-format on

namespace omok::web::page {

namespace {

std::string taken(char* s) {
  std::string out = s != nullptr ? s : "";
  std::free(s);
  return out;
}

}  // namespace

void screen(FormId id, ScreenStep step) {
  omok_page_screen(formIndex(id), static_cast<int>(step));
}

void update(FormId id, const std::string& json) {
  omok_page_update(formIndex(id), json.c_str());
}

Answer message(const std::string& title, const std::string& text, Buttons buttons) {
  const int answer = omok_page_message(title.c_str(), text.c_str(), buttons == Buttons::YesNo ? 1 : 0);
  if (buttons == Buttons::Ok) return Answer::Ok;
  return answer == 1 ? Answer::Yes : Answer::No;
}

std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) {
  char* typed = omok_page_input(prompt.c_str(), title.c_str(), defaultText.c_str());
  if (typed == nullptr) return std::nullopt;
  return taken(typed);
}

std::string nextEvent(double waitMs) {
  return taken(omok_page_next_event(waitMs));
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

std::optional<std::string> readFile(const std::string& name) {
  char* block = omok_page_read(name.c_str());
  if (block == nullptr) return std::nullopt;
  int length = 0;
  std::memcpy(&length, block, sizeof length);
  std::string content(block + 4, static_cast<std::size_t>(length));
  std::free(block);
  return content;
}

bool writeFile(const std::string& name, const std::string& content) {
  return omok_page_write(name.c_str(), content.data(), static_cast<int>(content.size())) != 0;
}

void playEffect(const std::string& file) {
  omok_page_effect(file.c_str());
}

void warn(const std::string& text) {
  omok_page_warn(text.c_str());
}

std::optional<std::string> setting(const std::string& name) {
  char* value = omok_page_setting(name.c_str());
  if (value == nullptr) return std::nullopt;
  return taken(value);
}

void answerQuery(int id, const std::string& text) {
  omok_page_answer(id, text.c_str());
}

void quit() {
  omok_page_quit();
}

}  // namespace omok::web::page
