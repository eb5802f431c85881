/*
 * Collects a file in memory, the wider writers splitting a value down to u8, which keeps the low 8
 * bits.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace omok::art {

// Little-endian byte output for the Windows file formats.
class Bytes {
 public:
  void u8(std::uint32_t v) { data_.push_back(static_cast<std::uint8_t>(v)); }
  void u16(std::uint32_t v) {
    u8(v & 0xff);
    u8(v >> 8);
  }
  void u32(std::uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  }
  void pad(std::size_t n) { data_.insert(data_.end(), n, 0); }
  std::size_t size() const { return data_.size(); }
  // Moves the buffer out, so call it last.
  std::vector<std::uint8_t> take() { return std::move(data_); }

 private:
  std::vector<std::uint8_t> data_;
};

}  // namespace omok::art
