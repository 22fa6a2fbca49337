#include "scenery/encodings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/padded_number.h"
#include "common/rounding.h"

namespace vek {

// Both values are exact in a double: at most 33 bits.
double decode_coordinate(ByteView code) {
  return static_cast<double>(coordinate_fixed(get_s32(code, 1))) / 65536.0;
}

double decode_high_half(ByteView high_half) {
  return static_cast<double>(high_half_fixed(get_s16(high_half, 1))) / 65536.0;
}

Bytes encode_coordinate(double x) {
  const long c = nearest32((x - 16384.0) * 65536.0);
  const uint32_t u = static_cast<uint32_t>(static_cast<int32_t>(c));
  Bytes code(4, '\0');
  for (int i = 0; i < 4; ++i) code[static_cast<size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return code;
}

Bytes angle_code(long degrees) {
  const long scaled = degrees * 256;
  const long quotient = scaled >= 0 ? scaled / 360 : -((-scaled + 359) / 360);
  return Bytes(1, '\0') + to_byte(checked_byte(quotient));
}

float page_byte(long position) {
  const long o = position - 1;
  const long page = o >= 0 ? o / 256 : -((-o + 255) / 256);
  const long byte = o - page * 256;
  return static_cast<float>(static_cast<double>(page) + static_cast<double>(byte) / 1000.0);
}

namespace {

// Past the 64 KiB a scenery can have: the single's own text.
char* put_single_page_byte(char* at, long position) {
  return put_padded_single(at, page_byte(position));
}

// What a byte of 1 to 255 adds after the page: the point and three
// decimals, of which as many are kept as reach the last that is not 0
// (".034", ".01", ".2"); nothing for 0.
struct ByteDecimals {
  char text[4];
  unsigned char size;
};
constexpr std::array<ByteDecimals, 256> kByteDecimals = [] {
  std::array<ByteDecimals, 256> table{};
  for (unsigned byte = 1; byte < 256; ++byte) {
    ByteDecimals& decimals = table[byte];
    decimals.text[0] = '.';
    decimals.text[1] = static_cast<char>('0' + byte / 100);
    decimals.text[2] = static_cast<char>('0' + byte / 10 % 10);
    decimals.text[3] = static_cast<char>('0' + byte % 10);
    decimals.size = byte % 100 == 0 ? 2 : byte % 10 == 0 ? 3 : 4;
  }
  return table;
}();

}  // namespace

char* put_page_byte_item(char* at, long position) {
  const long o = position - 1;
  // Within the 64 KiB a scenery can have, page.byte has six digits at most,
  // which a single holds exactly to seven: its text is the decimal one.
  if (o < 0 || o > 0xFFFF) return put_single_page_byte(at, position);
  const auto page = static_cast<unsigned>(o) / 256;
  const ByteDecimals& decimals = kByteDecimals[static_cast<unsigned>(o) % 256];
  if (page > 0 || decimals.size == 0) {
    at = put_padded_byte(at, static_cast<unsigned char>(page)) - 1;  // the page, no blank after
  } else {
    *at++ = ' ';
  }
  std::memcpy(at, decimals.text, sizeof decimals.text);
  at += decimals.size;
  *at++ = ' ';
  return at;
}

std::string page_byte_item(long position) {
  char text[24];
  return std::string(text, put_page_byte_item(text, position));
}

}  // namespace vek
