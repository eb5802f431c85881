#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace omok {

// Lines joined the way the game's boxes and labels break them: a carriage return between each two.
std::string joinWithCr(std::span<const std::string_view> lines);
std::string joinWithCr(std::initializer_list<std::string_view> lines);

}  // namespace omok
