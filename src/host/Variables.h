#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/Types.h"

namespace omok {

// A picture file name: printed quoted and in lower case.
struct PictureName {
  std::string file;
};
// A value as the runner prints it: a number, a flag, a text, a colour or a picture.
using Value = std::variant<double, bool, std::string, Color, PictureName>;

// The one printed form of every screen's values.
std::string formatValue(const Value& value);

// The index between the brackets of a family's name ("4" of "iconPos(4)"): decimal, no leading
// zero, below `count`.
std::optional<int> parseIndexArgument(std::string_view digits, int count);

// The state of one screen that the scenario runner may print and set, by the game's names.
// Plain variables are bound to their member; families such as cell(g6).code take the text
// between the brackets.
class VariableTable {
 public:
  using Getter = std::function<Value()>;
  using FamilyGetter = std::function<std::optional<Value>(std::string_view arg)>;

  // Printed and settable from `least` to `most`, the values its screen can live with; a whole
  // number also refuses fractions.
  void number(std::string name, int& variable, int least, int most);
  void number(std::string name, double& variable, double least, double most);
  void text(std::string name, std::string& variable);
  // Printed only.
  void readOnly(std::string name, Getter get);
  // NAME(ARG)SUFFIX, for instance "cell(" "g6" ").code"; the getter returns nothing for an ARG it
  // does not know.
  void family(std::string prefix, std::string suffix, FamilyGetter get);
  // Settable through a function that parses the printed form; false refuses the value.
  void custom(std::string name, Getter get, std::function<bool(std::string_view)> set);

  std::optional<std::string> print(std::string_view name) const;
  // Nothing when the name is not in the table; else whether the value was taken.
  std::optional<bool> set(std::string_view name, std::string_view value);
  // What a settable number takes ("a whole number from 0 to 5"); nothing for other names.
  std::optional<std::string> takes(std::string_view name) const;

 private:
  struct Entry {
    std::string name;
    Getter get;
    std::function<bool(std::string_view)> set;  // empty: read only
    std::string takes;                          // the range of a number, else empty
  };
  struct Family {
    std::string prefix, suffix;
    FamilyGetter get;
  };
  std::vector<Entry> entries_;
  std::vector<Family> families_;
};

}  // namespace omok
