// The navaids that VEK makes and looks for, read into named fields: the
// radio stations of "atis", "com" and "atc", the beacons of "vor" and
// "ndb", and the ILS that "guils" and "point" find.
#ifndef VEK_DIFF_NAVAID_READING_H_
#define VEK_DIFF_NAVAID_READING_H_

#include <string>

#include "common/bytes.h"
#include "diff/record_reading.h"

namespace vek {

// Adds the fields of the navaid `record` to `reading` where it is a radio
// station (`altered`, with its radio block whole), a beacon or an ILS;
// any other navaid gains nothing.
void read_navaid(ByteView record, bool altered, Reading& reading);

// Whether the field is one of those that name a station.
bool is_station_field(const FieldReading& field);

// "com station: frequency 118.30; rwyne 0; ...", the station's fields in
// one line, or "" where the reading names no station.
std::string station_text(const Reading& reading);

}  // namespace vek
#endif  // VEK_DIFF_NAVAID_READING_H_
