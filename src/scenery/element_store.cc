#include "scenery/element_store.h"

#include "common/fault.h"

namespace vek {
namespace {

// Header positions that the buffer does not hold are left alone.
void put_header_u16(Bytes& header, long pos, long value) {
  if (pos + 1 <= static_cast<long>(header.size())) put_u16(header, pos, value);
}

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
  for (int type = 1; type <= kTypeCount; ++type) {
    const ScannedSection& scanned = scan.sections[static_cast<size_t>(type)];
    Section& section = sections_[static_cast<size_t>(type)];
    section.start = scanned.start;
    section.count = static_cast<int>(scanned.elements.size());
    section.entries.clear();
    section.entries.reserve(scanned.elements.size());
    for (const ScannedElement& e : scanned.elements) {
      section.entries.push_back({e.start, e.length, e.range, 0, e.colour});
    }
  }
  header_ = bytes_at(source_, 1, sections_[1].start - 1);
  loaded_ = true;
}

ByteView ElementStore::fetch(int type, int number) const {
  require_loaded();
  const DirectoryEntry& e = entry(type, number);
  if (e.patch > 0) {
    const PatchEntry& p = patches_[static_cast<size_t>(e.patch - 1)];
    return ByteView(patch_copies_).substr(static_cast<size_t>(p.offset), static_cast<size_t>(p.length));
  }
  return ByteView(source_).substr(static_cast<size_t>(e.start - 1), static_cast<size_t>(e.length));
}

void ElementStore::store(int type, int number, ByteView bytes) {
  const long old_size = static_cast<long>(fetch(type, number).size());
  put(type, number, bytes, static_cast<long>(bytes.size()) - old_size);
}

int ElementStore::add(int type, ByteView bytes) {
  require_loaded();
  Section& section = sections_[index(type)];
  const long total = scenery_length_ + static_cast<long>(bytes.size());
  if (total < 0 || total > 0xFFFF) raise_fatal(kIllegalFunctionCall);
  ++section.count;
  section.entries.emplace_back();
  put(type, section.count, bytes, static_cast<long>(bytes.size()));
  return section.count;
}

void ElementStore::put(int type, int number, ByteView bytes, long size_change) {
  const long total = scenery_length_ + size_change;
  if (total < 0 || total > 0xFFFF) raise_fatal(kIllegalFunctionCall);
  patches_.push_back({static_cast<long>(patch_copies_.size()), static_cast<long>(bytes.size())});
  // The bytes may be a view of the copies, which grow here: then they are
  // appended from where they lie, which survives the growth.
  if (lies_within(bytes, patch_copies_)) {
    patch_copies_.append(patch_copies_, static_cast<size_t>(bytes.data() - patch_copies_.data()),
                         bytes.size());
  } else {
    patch_copies_.append(bytes);
  }
  sections_[static_cast<size_t>(type)].entries[static_cast<size_t>(number - 1)].patch =
      static_cast<int>(patches_.size());

  scenery_length_ = total;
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

Bytes ElementStore::image() const {
  require_loaded();
  Bytes out;
  out.reserve(header_.size() + source_.size() + patch_copies_.size() + kTypeCount);
  out = header_;
  // The header's total and section offsets follow the sizes as they stand;
  // until a size changes they are the loaded header's own.
  put_header_u16(out, kTotalLengthPos, scenery_length_);
  for (int type = 1; type <= kTypeCount; ++type) {
    put_header_u16(out, section_offset_pos(type), sections_[static_cast<size_t>(type)].start - 1);
  }
  for (int type = 1; type <= kTypeCount; ++type) {
    append_section(out, sections_[static_cast<size_t>(type)]);
    out += static_cast<char>(kEndMarker);
  }
  return out;
}

void ElementStore::append_section(Bytes& out, const Section& section) const {
  const char* const source = source_.data();
  // Unchanged elements that lie back to back in the source go as one run.
  size_t run = 0, run_end = 0;
  for (const DirectoryEntry& e : section.entries) {
    const size_t start = static_cast<size_t>(e.start - 1);
    if (e.patch == 0 && run_end > run && start == run_end) {
      run_end += static_cast<size_t>(e.length);
      continue;
    }
    out.append(source + run, run_end - run);
    run = run_end = 0;
    if (e.patch == 0) {
      run = start;
      run_end = start + static_cast<size_t>(e.length);
    } else {
      const PatchEntry& p = patches_[static_cast<size_t>(e.patch - 1)];
      out.append(patch_copies_, static_cast<size_t>(p.offset), static_cast<size_t>(p.length));
    }
  }
  out.append(source + run, run_end - run);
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
