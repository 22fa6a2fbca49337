#include "scenery/element_store.h"

#include "common/fault.h"
#include "run/run.h"

namespace vek {
namespace {

void require_loaded(const ElementStore& store) {
  if (!store.loaded) raise_fatal(kBadFileNameOrNumber);
}

void check_type(int type) {
  if (type < 1 || type > kTypeCount) raise_fatal(kSubscriptOutOfRange);
}

void check_total(const ElementStore& store, long delta) {
  const long total = store.scenery_length + delta;
  if (total < 0 || total > 0xFFFF) raise_fatal(kIllegalFunctionCall);
}

// Header positions that the buffer does not hold are left alone.
void put_header_u16(Bytes& header, long pos, long value) {
  if (pos + 1 <= static_cast<long>(header.size())) put_u16(header, pos, value);
}

}  // namespace

DirectoryEntry& ElementStore::entry(int type, int number) {
  check_type(type);
  if (number < 1) raise_fatal(kSubscriptOutOfRange);
  auto& section = directory[static_cast<size_t>(type)];
  if (static_cast<size_t>(number) >= section.size()) section.resize(static_cast<size_t>(number) + 1);
  return section[static_cast<size_t>(number)];
}

Bytes fetch_element(Run& run, int type, int number) {
  ElementStore& store = run.store;
  require_loaded(store);
  check_type(type);
  if (number < 1 || number > store.count(type)) raise_fatal(kSubscriptOutOfRange);
  const DirectoryEntry& e = store.entry(type, number);
  if (e.patch > 0) {
    const PatchEntry& p = store.patches[static_cast<size_t>(e.patch - 1)];
    return store.patch_copies.substr(static_cast<size_t>(p.offset - 1), static_cast<size_t>(p.length));
  }
  return bytes_at(store.source, e.start, e.end - e.start + 1);
}

void store_element(Run& run, int type, int number, ByteView bytes) {
  ElementStore& store = run.store;
  require_loaded(store);
  check_type(type);
  check_total(store, store.length_delta);
  DirectoryEntry& e = store.entry(type, number);

  if (store.patches.empty()) store.patch_end = 0;
  const PatchEntry copy{store.patch_end + 1, static_cast<long>(bytes.size())};
  run.channels.write_patch(copy.offset - 1, bytes);
  if (store.patch_copies.size() < static_cast<size_t>(store.patch_end)) {
    store.patch_copies.resize(static_cast<size_t>(store.patch_end));
  }
  store.patch_copies.replace(static_cast<size_t>(store.patch_end), bytes.size(), bytes);
  store.patch_end += copy.length;
  store.patches.push_back(copy);
  e.patch = static_cast<int>(store.patches.size());

  store.scenery_length += store.length_delta;
  put_header_u16(store.header, kTotalLengthPos, store.scenery_length);
  for (int later = type + 1; later <= kTypeCount; ++later) {
    ClassRecord& c = store.classes[static_cast<size_t>(later)];
    c.start += store.length_delta;
    put_header_u16(store.header, section_offset_pos(later), c.start - 1);
  }
}

int add_element(Run& run, int type, ByteView bytes) {
  ElementStore& store = run.store;
  require_loaded(store);
  check_type(type);
  check_total(store, static_cast<long>(bytes.size()));
  const int number = ++store.classes[static_cast<size_t>(type)].count;
  store.length_delta = static_cast<long>(bytes.size());
  store_element(run, type, number, bytes);
  return number;
}

void check_output_name(Run& run, const std::string& output) {
  HostFiles& host = run.channels.host();
  auto names = [&](const std::string& file) { return output == file || host.same_file(file, output); };
  // The input setting may change after loading: the file to guard is the
  // one that was loaded.
  if (names(run.store.source_name)) {
    raise_early_end("Output file cannot be the same as input, please correct.");
  }
  if (names(run.settings.report_name)) {
    raise_early_end("Output file cannot be the same as the report file, please correct.");
  }
  if (names(run.patch_name)) {
    raise_early_end("Output file cannot be the same as the patch file, please correct.");
  }
}

void save_scenery(Run& run) {
  ElementStore& store = run.store;
  require_loaded(store);
  const std::string& output = run.settings.output;
  check_output_name(run, output);
  Bytes out = store.header;
  for (int type = 1; type <= kTypeCount; ++type) {
    for (int number = 1; number <= store.count(type); ++number) out += fetch_element(run, type, number);
    out += static_cast<char>(kEndMarker);
  }
  run.channels.write_complete(output, out);
}

}  // namespace vek
