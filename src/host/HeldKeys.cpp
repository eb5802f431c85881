/*
 * Keeps two sets of keys: one follows presses and releases, the other is copied from it when a box
 * opens.
 */
#include "host/HeldKeys.h"

namespace omok {

void HeldKeys::down(const std::string& key, bool repeat) {
  if (!repeat) kept_.erase(key);
  down_.insert(key);
}

void HeldKeys::up(const std::string& key) {
  down_.erase(key);
  kept_.erase(key);
}

void HeldKeys::boxOpened() {
  kept_ = down_;
}

}  // namespace omok
