/*
 * Keeps clips in a list ordered by last use, with bytes_ matching the sum of their sizes.
 */
#include "ui/sound/KeptClips.h"

#include <algorithm>

namespace omok {

std::shared_ptr<const EffectClip> KeptClips::find(const std::string& name) {
  const auto it = std::find_if(clips_.begin(), clips_.end(), [&](const auto& c) { return c.first == name; });
  if (it == clips_.end()) return nullptr;
  // Moves the node itself, so `it` stays valid for the return.
  clips_.splice(clips_.begin(), clips_, it);
  return it->second;
}

void KeptClips::keep(const std::string& name, std::shared_ptr<const EffectClip> clip) {
  if (const auto it =
          std::find_if(clips_.begin(), clips_.end(), [&](const auto& c) { return c.first == name; });
      it != clips_.end()) {
    bytes_ -= size(*it->second);
    clips_.erase(it);
  }
  if (!clip || size(*clip) > limit_) return;
  bytes_ += size(*clip);
  clips_.emplace_front(name, std::move(clip));
  // The new clip fits the limit alone, so this stops before reaching it at the front.
  while (bytes_ > limit_) {
    bytes_ -= size(*clips_.back().second);
    clips_.pop_back();
  }
}

}  // namespace omok
