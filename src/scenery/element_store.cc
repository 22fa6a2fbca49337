#include "scenery/element_store.h"

#include <algorithm>

#include "common/fault.h"

namespace vek {
namespace {

bool lies_within(ByteView bytes, const Bytes& buffer) {
  return !buffer.empty() && bytes.data() >= buffer.data() &&
         bytes.data() < buffer.data() + buffer.size();
}

}  // namespace

ElementStore::ElementStore() {
  for (int type = 1; type <= kTypeCount; ++type) {
    sections_[static_cast<size_t>(type)].name = class_name_field(type);
  }
}

void ElementStore::subscript_out_of_range() { raise_fatal(kSubscriptOutOfRange); }

void ElementStore::require_loaded() const {
  if (!loaded_) raise_fatal(kBadFileNameOrNumber);
}

void ElementStore::load(Bytes source, const ScannedScenery& scan) {
  source_ = std::move(source);
  scenery_length_ = scan.total_length;
  // A run's copies mostly stay within the size of its source: room for that
  // is taken at once (untouched until written), which spares copying them
  // over and over as they grow.
  patch_copies_.reserve(source_.size());
  patches_.reserve(256);
  for (int type = 1; type <= kTypeCount; ++type) {
    const ScannedSection& scanned = scan.sections[static_cast<size_t>(type)];
    Section& section = sections_[static_cast<size_t>(type)];
    section.start = scanned.start;
    section.count = static_cast<int>(scanned.elements.size());
    section.entries.clear();
    section.entries.reserve(scanned.elements.size());
    section.copied.clear();
    for (const ScannedElement& e : scanned.elements) {
      section.entries.push_back({static_cast<std::int32_t>(e.start), e.length, 0,
                                 static_cast<std::int16_t>(e.range),
                                 static_cast<std::int8_t>(e.colour)});
    }
  }
  header_ = bytes_at(source_, 1, sections_[1].start - 1);
  loaded_ = true;
}

ByteView ElementStore::fetch(int type, int number) const {
  require_loaded();
  const DirectoryEntry& e = entry(type, number);
  // Every copy lies within the copies and every loaded element within the
  // source: the views need no checks of their own.
  if (e.patch > 0) {
    const PatchEntry& p = patches_[static_cast<size_t>(e.patch - 1)];
    return ByteView(patch_copies_.data() + p.offset, static_cast<size_t>(p.length));
  }
  return ByteView(source_.data() + (e.start - 1), static_cast<size_t>(e.length));
}

void ElementStore::store(int type, int number, ByteView bytes) {
  const long old_size = static_cast<long>(fetch(type, number).size());
  put(type, number, bytes, static_cast<long>(bytes.size()) - old_size);
}

int ElementStore::add(int type, ByteView bytes) {
  require_loaded();
  Section& section = sections_[index(type)];
  check_total(static_cast<long>(bytes.size()));
  ++section.count;
  section.entries.emplace_back();
  put(type, section.count, bytes, static_cast<long>(bytes.size()));
  return section.count;
}

void ElementStore::check_total(long size_change) const {
  const long total = scenery_length_ + size_change;
  if (total < 0 || total > 0xFFFF) raise_fatal(kIllegalFunctionCall);
}

void ElementStore::put(int type, int number, ByteView bytes, long size_change) {
  check_total(size_change);
  const size_t copy = patch_copies_.size();
  // The bytes may be a view of the copies, which grow here: then they are
  // appended from where they lie, which survives the growth.
  if (lies_within(bytes, patch_copies_)) {
    patch_copies_.append(patch_copies_, static_cast<size_t>(bytes.data() - patch_copies_.data()),
                         bytes.size());
  } else {
    patch_copies_.append(bytes);
  }
  take_copy(type, number, copy, bytes.size(), size_change);
}

void ElementStore::store_spliced(int type, int number, long pos, long size, ByteView insert) {
  const ByteView old = fetch(type, number);
  const size_t head = static_cast<size_t>(pos - 1);
  const size_t tail = head + static_cast<size_t>(size);
  const long size_change = static_cast<long>(insert.size()) - size;
  check_total(size_change);
  const size_t length = old.size() - static_cast<size_t>(size) + insert.size();
  const size_t copy = patch_copies_.size();
  // The old bytes may lie in the copies, which grow here.
  const bool in_copies = lies_within(old, patch_copies_);
  const size_t old_at = in_copies ? static_cast<size_t>(old.data() - patch_copies_.data()) : 0;
  patch_copies_.resize(copy + length);
  const char* from = in_copies ? patch_copies_.data() + old_at : old.data();
  char* to = patch_copies_.data() + copy;
  to = std::copy_n(from, head, to);
  to = std::copy(insert.begin(), insert.end(), to);
  std::copy(from + tail, from + old.size(), to);
  if (length >= static_cast<size_t>(kLengthPos + 1)) {
    patch_copies_[copy + kLengthPos - 1] = to_byte(static_cast<int>(length));
    patch_copies_[copy + kLengthPos] = to_byte(static_cast<int>(length >> 8));
  }
  take_copy(type, number, copy, length, size_change);
}

void ElementStore::take_copy(int type, int number, size_t offset, size_t length, long size_change) {
  patches_.push_back({static_cast<long>(offset), static_cast<long>(length)});
  Section& section = sections_[static_cast<size_t>(type)];
  DirectoryEntry& entry = section.entries[static_cast<size_t>(number - 1)];
  if (entry.patch == 0) {
    // Room for a few dozen at once spares the list its first regrowths.
    if (section.copied.empty()) section.copied.reserve(std::min<size_t>(section.entries.size(), 64));
    section.copied.push_back(number);
  }
  entry.patch = static_cast<int>(patches_.size());

  scenery_length_ += size_change;
  if (size_change == 0) return;
  for (int later = type + 1; later <= kTypeCount; ++later) {
    sections_[static_cast<size_t>(later)].start += size_change;
  }
}

bool ElementStore::set_element_range(int type, int number, int range) {
  // The type is checked first: a type outside 1..9 is a fault whatever
  // the number.
  const int elements = count(type);
  if (number < 1 || number > elements) return false;
  // The element is copied as it is, and the field written into the copy.
  const size_t copy = patch_copies_.size();
  const ByteView bytes = fetch(type, number);
  const size_t length = bytes.size();
  put(type, number, bytes, 0);
  const size_t at = static_cast<size_t>(kRangePos - 1);
  if (at < length) patch_copies_[copy + at] = to_byte(range);
  if (at + 1 < length) patch_copies_[copy + at + 1] = to_byte(range >> 8);
  return true;
}

std::vector<ByteView> ElementStore::ImagePieces::pieces() const {
  std::vector<ByteView> all;
  all.reserve(rest.size() + 1);
  all.push_back(header);
  all.insert(all.end(), rest.begin(), rest.end());
  return all;
}

ElementStore::ImagePieces ElementStore::image_pieces() const {
  static constexpr char kMarker[] = {static_cast<char>(kEndMarker)};
  require_loaded();
  ImagePieces out{header_, {}};
  // The header's total and section offsets follow the sizes as they stand;
  // until a size changes they are the loaded header's own.
  const auto put_field = [&out](long pos, long value) {
    if (pos + 1 <= static_cast<long>(out.header.size())) put_u16(out.header, pos, value);
  };
  put_field(kTotalLengthPos, scenery_length_);
  for (int type = 1; type <= kTypeCount; ++type) {
    put_field(section_offset_pos(type), sections_[static_cast<size_t>(type)].start - 1);
  }
  for (int type = 1; type <= kTypeCount; ++type) {
    append_section(out.rest, sections_[static_cast<size_t>(type)]);
    out.rest.emplace_back(kMarker, 1);
  }
  return out;
}

void ElementStore::append_section(std::vector<ByteView>& out, const Section& section) const {
  std::vector<int> sorted;
  const std::vector<int>* copied = &section.copied;
  if (!std::is_sorted(copied->begin(), copied->end())) {
    sorted = section.copied;
    std::sort(sorted.begin(), sorted.end());
    copied = &sorted;
  }
  const ByteView copies(patch_copies_);
  size_t next = 0;  // the index of the first element not yet written
  // Copies of neighbouring elements that lie one after the other in the
  // copies (as a run of edits leaves them) are one piece.
  size_t run_at = 0, run_size = 0;
  for (const int number : *copied) {
    const size_t index = static_cast<size_t>(number - 1);
    const PatchEntry& p = patches_[static_cast<size_t>(section.entries[index].patch - 1)];
    const size_t at = static_cast<size_t>(p.offset);
    if (run_size == 0 || index != next || at != run_at + run_size) {
      if (run_size > 0) out.push_back(copies.substr(run_at, run_size));
      append_loaded(out, section, next, index);
      run_at = at;
      run_size = 0;
    }
    run_size += static_cast<size_t>(p.length);
    next = index + 1;
  }
  if (run_size > 0) out.push_back(copies.substr(run_at, run_size));
  append_loaded(out, section, next, section.entries.size());
}

void ElementStore::append_loaded(std::vector<ByteView>& out, const Section& section, size_t from,
                                 size_t to) const {
  if (from >= to) return;
  const DirectoryEntry& first = section.entries[from];
  const DirectoryEntry& last = section.entries[to - 1];
  out.push_back(ByteView(source_).substr(static_cast<size_t>(first.start - 1),
                                         static_cast<size_t>(last.start - first.start + last.length)));
}

HostError ElementStore::write_patch_copies() {
  if (!patch_file_ || patch_written_ == patch_copies_.size()) return HostError::kNone;
  const HostError error = patch_file_->write_at(static_cast<long>(patch_written_),
                                                ByteView(patch_copies_).substr(patch_written_));
  if (error == HostError::kNone) patch_written_ = patch_copies_.size();
  return error;
}

HostError ElementStore::close_patch_file(bool keep) {
  if (!patch_file_) return HostError::kNone;
  if (!keep) {
    std::unique_ptr<OpenFile> file = std::move(patch_file_);
    return file->remove_and_close();
  }
  const HostError error = write_patch_copies();
  std::unique_ptr<OpenFile> file = std::move(patch_file_);
  const HostError closing = file->close();
  return error != HostError::kNone ? error : closing;
}

}  // namespace vek
