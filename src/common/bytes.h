// Byte strings: texts and element records alike hold bytes 0..255.
// Positions are 1-based; a byte read past the end of a string is 0.
#ifndef VEK_COMMON_BYTES_H_
#define VEK_COMMON_BYTES_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vek {

using Bytes = std::string;
using ByteView = std::string_view;
// Bytes in pieces, one after the other.
using BytePieces = std::span<const ByteView>;

inline Bytes joined(BytePieces pieces) {
  size_t size = 0;
  for (const ByteView piece : pieces) size += piece.size();
  Bytes out;
  out.reserve(size);
  for (const ByteView piece : pieces) out += piece;
  return out;
}

// A value written as one byte lies in 0..kByteMax.
inline constexpr int kByteMax = 255;
inline constexpr bool is_byte(long value) { return value >= 0 && value <= kByteMax; }

// The byte at 1-based `pos`, 0..255; 0 outside the string.
inline int byte_at(ByteView b, long pos) {
  if (pos < 1 || pos > static_cast<long>(b.size())) return 0;
  return static_cast<unsigned char>(b[static_cast<size_t>(pos - 1)]);
}

// Little-endian 16-bit value at `pos`, as unsigned 0..65535.
inline int get_u16(ByteView b, long pos) {
  return byte_at(b, pos) | (byte_at(b, pos + 1) << 8);
}

// Little-endian 16-bit value at `pos`, as signed -32768..32767.
inline int get_s16(ByteView b, long pos) {
  const int u = get_u16(b, pos);
  return u >= 0x8000 ? u - 0x10000 : u;
}

// Little-endian 32-bit signed value at `pos`.
inline int32_t get_s32(ByteView b, long pos) {
  if (pos >= 1 && pos + 3 <= static_cast<long>(b.size())) {  // all four in the string
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + (pos - 1));
    return static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                                (uint32_t{p[3]} << 24));
  }
  const uint32_t u = static_cast<uint32_t>(get_u16(b, pos)) |
                     (static_cast<uint32_t>(get_u16(b, pos + 2)) << 16);
  return static_cast<int32_t>(u);
}

// `count` bytes from `pos`, zero bytes standing in past the end.
inline Bytes bytes_at(ByteView b, long pos, long count) {
  if (pos >= 1 && count >= 0 && pos - 1 + count <= static_cast<long>(b.size())) {
    return Bytes(b.data() + (pos - 1), static_cast<size_t>(count));
  }
  Bytes out;
  for (long i = 0; i < count; ++i) out += static_cast<char>(byte_at(b, pos + i));
  return out;
}

// The lower 16 bits of `value`, low byte first.
inline Bytes u16_bytes(long value) {
  Bytes out(2, '\0');
  out[0] = static_cast<char>(value & 0xFF);
  out[1] = static_cast<char>((value >> 8) & 0xFF);
  return out;
}

// Writes the lower 16 bits of `value` at 1-based `pos`; `b` must hold pos+1.
inline void put_u16(Bytes& b, long pos, long value) {
  b[static_cast<size_t>(pos - 1)] = static_cast<char>(value & 0xFF);
  b[static_cast<size_t>(pos)] = static_cast<char>((value >> 8) & 0xFF);
}

// Writes `bytes` at 1-based `pos` of `b`, which grows with zero bytes where
// they run past its end.
inline void put_bytes(Bytes& b, long pos, ByteView bytes) {
  const size_t at = static_cast<size_t>(pos - 1);
  if (b.size() < at + bytes.size()) b.resize(at + bytes.size(), '\0');
  for (size_t i = 0; i < bytes.size(); ++i) b[at + i] = bytes[i];
}

inline char to_byte(int value) { return static_cast<char>(value & 0xFF); }

// `text` without blanks (code 32) at either end; tabs stay.
inline ByteView without_blanks(ByteView text) {
  size_t first = 0, last = text.size();
  while (first < last && text[first] == ' ') ++first;
  while (last > first && text[last - 1] == ' ') --last;
  return text.substr(first, last - first);
}
inline Bytes trim_blanks(ByteView text) { return Bytes(without_blanks(text)); }

}  // namespace vek
#endif  // VEK_COMMON_BYTES_H_
