/*
 * Runs the scenery scan over a file and collects the elements it reports as views into the file's
 * bytes. The collector writes straight into the listing's own vector, so it is needed only while
 * the scan runs.
 */
#include "diff/listing.h"

#include "common/fault.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

class ElementList : public ScanObserver {
 public:
  explicit ElementList(std::vector<ListedElement>& elements) : elements_(elements) {}
  void element(int type, int number, long position, ByteView record) override {
    // The scan has made sure that the record lies within the file.
    const auto length = static_cast<size_t>(get_s16(record, kLengthPos));
    // The view handed in reaches past the element, so `record` is cut to the length field while
    // `rest` keeps it whole.
    elements_.push_back({type, number, position, record.substr(0, length), record});
  }
  void section_end(int, int) override {}

 private:
  std::vector<ListedElement>& elements_;
};

}  // namespace

Listing read_listing(ByteView file) {
  if (static_cast<long>(file.size()) < kHeaderFieldsLength)
    raise_early_end(kBadSourceRequest);
  Listing listing;
  listing.file = file;
  ElementList list(listing.elements);
  listing.scan = scan_scenery(file, &list);
  return listing;
}

}  // namespace vek
