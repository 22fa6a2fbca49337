// The value encodings of scenery files: the 4-byte coordinate code and
// the page.byte form of a file position.
#ifndef VEK_SCENERY_ENCODINGS_H_
#define VEK_SCENERY_ENCODINGS_H_

#include <cstdint>
#include <string>

#include "common/bytes.h"

namespace vek {

// c / 65536 + 16384 for the signed little-endian c of a 4-byte code.
double decode_coordinate(ByteView code);
// The same value in 65536ths, exactly, for the code's c.
inline int64_t coordinate_fixed(int32_t c) { return int64_t{c} + int64_t{16384} * 65536; }

// The code of (x - 16384) * 65536 rounded ties-to-even; a value outside
// -16384 up to (not including) 49152 is the fatal fault "Overflow".
Bytes encode_coordinate(double x);

// Bytes 3-4 of a coordinate code: the whole part of its value - 16384.
inline Bytes high_half(ByteView code) { return bytes_at(code, 3, 2); }
// The value of a code of which only `high_half` is known: its whole part.
double decode_high_half(ByteView high_half);
// The same value in 65536ths, for the signed little-endian value of the
// high half.
inline int64_t high_half_fixed(int half) { return (int64_t{half} + 16384) * 65536; }

// A zero byte, then floor(degrees * 256 / 360): the code of a heading,
// pitch or bank of 0..359 degrees; outside that range the byte is not
// 0..255 and it is "Illegal function call".
Bytes angle_code(long degrees);

// INT(o / 256) + (o MOD 256) / 1000 for o = position - 1, as a single.
float page_byte(long position);

// `page_byte` as a padded single (" 1.043 ", " .034 ", " 255.255 "): the
// page, and the byte as three decimals without their trailing zeros.
std::string page_byte_item(long position);
// The same written at `at` (at most 24 characters); the end of it.
char* put_page_byte_item(char* at, long position);

}  // namespace vek
#endif  // VEK_SCENERY_ENCODINGS_H_
