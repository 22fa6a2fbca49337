// Radio stations and radio beacons: new navaid elements built from the
// frequency, runway, message and centre settings.
#ifndef VEK_CREATE_RADIO_H_
#define VEK_CREATE_RADIO_H_

#include "common/bytes.h"
#include "create/placement.h"
#include "scenery/element_outcome.h"
#include "scenery/element_store.h"

namespace vek {

// The packed-decimal form of a two-digit number: floor(d / 10) * 16 plus
// the remainder of d by 10 (0x18 for 18). A negative d gives a negative
// result, which is no byte.
int bcd_byte(int d);

// Characters `first` to `first + count - 1` of `text` (1-based, as far as
// the text goes) read as a number and taken to the nearest integer.
int frequency_piece(ByteView text, long first, long count);

// The low and high frequency bytes of a radio element, a "vor" beacon or
// an ILS, each checked as a byte ("Illegal function call" outside 0..255).
struct FrequencyBytes {
  int low = 0;
  int high = 0;
};

// Characters 2-3 and 5-6: the low byte packs the second piece, the high
// byte the first ("118.30" gives 0x30, 0x18).
FrequencyBytes radio_frequency(ByteView freq);

// Character 1 and characters 2-3: the low byte packs the second piece, the
// high byte is the first piece's remainder by 10, not packed ("345" gives
// 0x45, 3).
FrequencyBytes ndb_frequency(ByteView freq);

// Appends a radio station to the navaids ("atis" when `atis`, else
// "com"/"atc"); each message setting gets a blank at its end. Needs a
// loaded scenery ("Bad file name or number" before); every byte value is
// checked before anything is stored.
ElementOutcome add_radio_element(ElementStore& store, const Placement& placement, bool atis);

// Appends the 20-byte beacon of `navaid_kind` (29 "vor", otherwise the
// "ndb" frequency form) to the navaids.
ElementOutcome add_navaid_element(ElementStore& store, const Placement& placement, int navaid_kind);

}  // namespace vek
#endif  // VEK_CREATE_RADIO_H_
