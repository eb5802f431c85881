#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "ui/sound/EffectMix.h"

namespace omok {

// The clips of the effects played last, up to a number of bytes in all: the newest kept, the
// one longest unplayed let go first. Not thread-safe: its owner locks.
class KeptClips {
 public:
  explicit KeptClips(std::size_t bytes) : limit_(bytes) {}
  // The clip of `name`, now the newest; nullptr when it is not kept.
  std::shared_ptr<const EffectClip> find(const std::string& name);
  // `clip` kept for `name` as the newest, in place of one kept before; a clip larger than the
  // whole limit is not kept.
  void keep(const std::string& name, std::shared_ptr<const EffectClip> clip);
  std::size_t bytes() const { return bytes_; }

 private:
  static std::size_t size(const EffectClip& clip) { return clip.size() * sizeof(EffectClip::value_type); }

  const std::size_t limit_;
  std::size_t bytes_ = 0;
  std::list<std::pair<std::string, std::shared_ptr<const EffectClip>>> clips_;  // the newest first
};

}  // namespace omok
