#pragma once

#include <QString>
#include <string>

#include "ui/windows/QtHost.h"

namespace omok::oracle {

// Compares each shown window's image, as the Qt host keeps it from paint to paint, with the
// image drawn from scratch from its screen's state now, pixel for pixel.
class WindowCheck {
 public:
  // Pictures of a window that differs go to `keepFolder` (none when empty).
  WindowCheck(QtHost& host, QString keepFolder) : host_(host), keepFolder_(std::move(keepFolder)) {}

  // Lets every pending paint happen, then compares; `where` names the moment in what it prints.
  // False, with the first difference told on standard error, once a window has differed.
  bool compare(const std::string& where);
  bool failed() const { return failed_; }
  long compared() const { return compared_; }

 private:
  void settle();
  QtHost& host_;
  QString keepFolder_;
  bool failed_ = false;
  long compared_ = 0;
};

}  // namespace omok::oracle
