// Number reading: how an argument item or a piece of a setting's text
// becomes a real.
#ifndef VEK_COMMON_NUMBERS_H_
#define VEK_COMMON_NUMBERS_H_

#include "common/bytes.h"

namespace vek {

// Skips blanks, tabs and line feeds at the start of `text`, then reads a
// decimal number (sign, digits, point, exponent E or D) as far as it goes;
// "&H" and "&O" (or "&" and a digit) begin hexadecimal and octal numbers,
// which are read as 16-bit signed values when they fit 16 bits, else as
// 32-bit signed. A text that does not begin with a number reads as 0.
// A value beyond the range of reals, or a hexadecimal or octal number
// beyond 32 bits, is the fatal fault "Overflow".
double read_number(ByteView text);

// True when `read_number` finds a number at the start of `text` (after its
// blanks, tabs and line feeds): a digit, with or without a sign and a
// point before it, or "&H", "&O" or "&" followed by a digit of that base.
// False for a text that reads as 0 only because nothing there is a number.
bool begins_with_number(ByteView text);

}  // namespace vek
#endif  // VEK_COMMON_NUMBERS_H_
