#include "Trace.h"

namespace omok::sim {

void Trace::event(std::int64_t time, const std::string& what) {
  if (!silenced_) out_ << '@' << time << ' ' << what << '\n';
}

void Trace::line(const std::string& text) {
  if (!silenced_) out_ << text << '\n';
}

}  // namespace omok::sim
