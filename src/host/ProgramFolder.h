#pragma once

#include <filesystem>

namespace omok {

// The folder the running program's file is in, as bytes (its name need not be UTF-8); empty
// when the system does not say.
std::filesystem::path programFolder();

}  // namespace omok
