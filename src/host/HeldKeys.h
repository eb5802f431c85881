#pragma once

#include <set>
#include <string>
#include <vector>

namespace omok {

// The keys the player holds down, by the platform's name of each. Keys already down when a box
// opens do not reach it: a key held to hurry the story must not answer or type into the box
// that interrupts it. Only a key pressed anew inside the box reaches it.
class HeldKeys {
 public:
  // A press that is not a repeat shows the key was let go before, even where its release went
  // unseen (let go in another window): it reaches the box.
  void down(const std::string& key, bool repeat = false);
  void up(const std::string& key);
  // A box opens: the keys down now are kept from it until they are let go.
  void boxOpened();
  void boxClosed() { kept_.clear(); }
  // Whether a key event reaching the open box is kept from it.
  bool keptFromBox(const std::string& key) const { return kept_.contains(key); }
  std::vector<std::string> keptFromBox() const { return {kept_.begin(), kept_.end()}; }

 private:
  std::set<std::string> down_, kept_;
};

}  // namespace omok
