#include "scenery/inventory.h"

#include <gtest/gtest.h>

#include <string>

#include "common/bytes.h"
#include "common/line_writer.h"

namespace vek {
namespace {

// A 40-byte record whose byte at position i is i (its length field 40, its
// range 8 + 9 * 256): a field read one byte off shows as another value.
Bytes counting_record() {
  Bytes r(40, '\0');
  for (size_t i = 0; i < r.size(); ++i) r[i] = static_cast<char>(i + 1);
  r[1] = 40;
  r[2] = 0;
  return r;
}

std::string inventory_line(int type, ByteView record) {
  std::string text;
  LineWriter report([&text](std::string_view t) { text.append(t); }, 0, "\n");
  write_element_lines(report, type, 1, 100, record, false);
  return text;
}

TEST(Inventory, EachTypeShowsItsOwnNorthEastAndColourBytes) {
  // North and east are the 4 bytes from the type's positions read as a
  // coordinate code: bytes p..p+3 give (p + (p+1)*256 + (p+2)*65536 +
  // (p+3)*16777216) / 65536 + 16384; the colour is its byte MOD 16.
  const char* expected[] = {
      "",
      " 1     R: 2312  N:21523.0706 E:20495.0549\n",             // navaid: 17, 13
      " 1     R: 2312  N:20238.0510 E:22294.0823 Color: 11 \n",  // polygon: 12, 20, 27
      " 1     R: 2312  N:20238.0510 E:22294.0823 Color: 11 \n",  // river: 12, 20, 27
      " 1     R: 2312  N:20238.0510 E:22294.0823\n",             // road: 12, 20
      " 1     R: 2312  N:20238.0510 E:22294.0823 Color: 9 \n",   // line: 12, 20, 25
      " 1     R: 2312  N:23579.1019 E:25635.1333\n",             // runway: 25, 33
      " 1     R: 2312  N:21780.0745 E:23836.1059\n",             // mountain: 18, 26
      " 1     R: 2312  N:21780.0745 E:23836.1059\n",             // gates: 18, 26
      " 1     R: 2312  N:22294.0823 E:24350.1137\n",             // building: 20, 28
  };
  const Bytes record = counting_record();
  for (int type = 1; type <= 9; ++type) {
    EXPECT_EQ(expected[type], inventory_line(type, record)) << "type " << type;
  }
}

TEST(Inventory, TheAlteredMarkHidesTheFieldsAndBytesPastTheFileReadAsZero) {
  Bytes marked = counting_record();
  marked.replace(23, 3, Bytes("\x0b\x05\x00", 3));
  EXPECT_EQ(" 1   ****\n", inventory_line(2, marked));
  // A record cut off after bytes 24-25 = 11, 5: the missing byte 26 reads
  // as 0, which completes the mark.
  EXPECT_EQ(" 1   ****\n", inventory_line(2, marked.substr(0, 25)));
  // A code of four zero bytes is 16384.
  EXPECT_EQ(" 1     R: 2312  N:20238.0510 E:16384.0000\n",
            inventory_line(4, counting_record().substr(0, 19)));
  // Cut in the middle of the east code: bytes 20, 21 and two zeros.
  EXPECT_EQ(" 1     R: 2312  N:20238.0510 E:16384.0823\n",
            inventory_line(4, counting_record().substr(0, 21)));
}

}  // namespace
}  // namespace vek
