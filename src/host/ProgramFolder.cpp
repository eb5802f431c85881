/*
 * Resolves Linux's /proc/self/exe link and drops its last component; the error_code overload
 * reports failure without throwing.
 */
#include "host/ProgramFolder.h"

#include <system_error>

namespace omok {

std::filesystem::path programFolder() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : program.parent_path();
}

}  // namespace omok
