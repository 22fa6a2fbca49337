// The element store: the loaded scenery, where each element's current
// bytes lie (the source or this run's copies in the patch file), the
// header as the changes leave it, and the patch file itself.
#ifndef VEK_SCENERY_ELEMENT_STORE_H_
#define VEK_SCENERY_ELEMENT_STORE_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "host/host_files.h"
#include "scenery/scenery_format.h"
#include "scenery/scenery_scan.h"

namespace vek {

// An element as it was loaded; only `patch` changes afterwards. A source
// is at most 65,535 bytes, so its positions and lengths fit 32 bits, and
// the entry in 16 bytes keeps the directory of a large scenery to few pages.
struct DirectoryEntry {
  std::int32_t start = 0;
  std::int32_t length = 0;
  std::int32_t patch = 0;   // 0: the source bytes; n: patch table entry n
  std::int16_t range = 0;
  std::int8_t colour = 0;  // colour byte MOD 16, or -1 for types without one
};

class ElementStore {
 public:
  ElementStore();

  // Takes the source and its scan; the store is loaded from then on.
  void load(Bytes source, const ScannedScenery& scan);
  bool loaded() const { return loaded_; }

  // The class name of `type` (1..9), blank-filled to 12 characters.
  const std::string& class_name(int type) const { return sections_[index(type)].name; }
  // Elements of `type` (1..9); 0 before loading.
  int count(int type) const { return sections_[index(type)].count; }
  // Element `number` (1..count) of `type` as loaded: its range and colour.
  const DirectoryEntry& entry(int type, int number) const {
    const Section& section = sections_[index(type)];
    if (number < 1 || number > section.count) subscript_out_of_range();
    return section.entries[static_cast<size_t>(number - 1)];
  }

  // The element's current bytes, valid until the next change of the store.
  // Needs a loaded scenery ("Bad file name or number" before); a type or
  // number outside the table is "Subscript out of range".
  ByteView fetch(int type, int number) const;

  // Makes `bytes` element `number` of `type`: the total length changes by
  // the change of the element's size and the sections of later types move;
  // a total outside 0..65535 is "Illegal function call", raised before
  // anything changes.
  void store(int type, int number, ByteView bytes);

  // Makes element `number` of `type` its current bytes with the `size`
  // bytes from `pos` (which it holds) replaced by `insert`, and its length
  // field (bytes 2-3) the new length; otherwise as `store`. `insert` is not
  // a view of the store.
  void store_spliced(int type, int number, long pos, long size, ByteView insert);

  // Raises the count of `type` and stores `bytes` as its new last element;
  // returns the new element number.
  int add(int type, ByteView bytes);

  // Writes `range` into bytes 8-9 of element `number` of `type` and says
  // so; a number outside 1..count does nothing (false), a type outside
  // 1..9 is "Subscript out of range". A record too short for the field
  // keeps its length.
  bool set_element_range(int type, int number, int range);

  // The output scenery: the header, then every element of every section
  // and one end marker after each. Needs a loaded scenery.
  Bytes image() const { return joined(image_pieces().pieces()); }
  // The same bytes as pieces: the header as the changes leave it, then
  // views of the store's bytes, valid until the next change of the store.
  struct ImagePieces {
    Bytes header;
    std::vector<ByteView> rest;
    std::vector<ByteView> pieces() const;
  };
  ImagePieces image_pieces() const;

  // The patch file of the run: this run's copies of the elements it
  // changed or added, from its start. The store keeps them and writes them
  // when the file is kept, or when the run is about to read a file that
  // may be this one.
  void attach_patch_file(std::unique_ptr<OpenFile> file) { patch_file_ = std::move(file); }
  // Writes the copies that the patch file does not hold yet.
  HostError write_patch_copies();
  // Ends the patch file: removed when `keep` is false (the normal end),
  // else this run's copies are written at its start and it is closed.
  HostError close_patch_file(bool keep);

 private:
  struct Section {
    std::string name;
    long start = 0;  // position of the section's first byte in the output
    int count = 0;
    // entries[number - 1]; the loaded ones lie back to back in the source,
    // and every added one has a copy.
    std::vector<DirectoryEntry> entries;
    std::vector<int> copied;  // the numbers of the elements with copies, once each
  };
  struct PatchEntry {
    long offset = 0;  // 0-based position of the copy in the patch file
    long length = 0;
  };

  static size_t index(int type) {
    if (type < 1 || type > kTypeCount) subscript_out_of_range();
    return static_cast<size_t>(type);
  }
  [[noreturn]] static void subscript_out_of_range();
  void require_loaded() const;
  void put(int type, int number, ByteView bytes, long size_change);
  // Raises "Illegal function call" when the total would leave 0..65535.
  void check_total(long size_change) const;
  // Makes the copy of `length` bytes at `offset` of the copies element
  // `number` of `type`, whose size changes by `size_change`.
  void take_copy(int type, int number, size_t offset, size_t length, long size_change);
  // Appends the section's elements as they stand.
  void append_section(std::vector<ByteView>& out, const Section& section) const;
  // Appends the source bytes of the loaded elements `from`..`to` - 1.
  void append_loaded(std::vector<ByteView>& out, const Section& section, size_t from,
                     size_t to) const;

  bool loaded_ = false;
  std::array<Section, kTypeCount + 1> sections_;
  std::vector<PatchEntry> patches_;  // patch table entry n is patches_[n - 1]
  Bytes header_;
  long scenery_length_ = 0;
  Bytes source_;
  Bytes patch_copies_;  // what the patch file holds from its start
  size_t patch_written_ = 0;  // how much of it the file holds already
  std::unique_ptr<OpenFile> patch_file_;
};

}  // namespace vek
#endif  // VEK_SCENERY_ELEMENT_STORE_H_
