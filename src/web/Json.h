#pragma once

#include <string>
#include <string_view>

namespace omok::web {

// Builds one JSON text by appending: the page reads the screens' looks in this form.
class Json {
 public:
  Json& raw(std::string_view text) {
    out_ += text;
    return *this;
  }
  Json& text(std::string_view s);  // a quoted, escaped string
  Json& number(double v);
  Json& flag(bool v) { return raw(v ? "true" : "false"); }
  Json& key(std::string_view name) { return text(name).raw(":"); }
  const std::string& str() const { return out_; }

 private:
  std::string out_;
};

}  // namespace omok::web
