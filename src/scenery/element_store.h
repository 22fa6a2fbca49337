// The element store: where each element of the loaded scenery lies, the
// patch table of changed and added ones, the header buffer, and the save.
#ifndef VEK_SCENERY_ELEMENT_STORE_H_
#define VEK_SCENERY_ELEMENT_STORE_H_

#include <array>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "scenery/scenery_format.h"

namespace vek {
struct Run;

struct ClassRecord {
  std::string name;  // 12 characters, blank-filled
  long start = 0;    // position of the section's first byte in the output
  int count = 0;
  long end = 0;      // position of the section's end marker in the source
};

// An element as it was in the source; only `patch` changes after loading.
struct DirectoryEntry {
  long start = 0, end = 0;
  int length = 0, range = 0;
  int patch = 0;   // 0: the source bytes; n: patch table entry n
  int colour = 0;  // colour byte MOD 16, or -1 for types without one
};

struct PatchEntry {
  long offset = 0;  // position of the copy in the patch file
  long length = 0;
};

struct ElementStore {
  bool loaded = false;
  std::array<ClassRecord, kTypeCount + 1> classes;
  // directory[type][number]; number 0 is never used.
  std::array<std::vector<DirectoryEntry>, kTypeCount + 1> directory;
  std::vector<PatchEntry> patches;  // patch table entry n is patches[n - 1]
  Bytes header;
  long scenery_length = 0;
  long length_delta = 0;  // size change of the next store, set by the caller
  long patch_end = 0;
  std::string source_name;  // the source as loading named it
  Bytes source;             // the source scenery file
  Bytes patch_copies;  // what this run wrote to the patch file

  DirectoryEntry& entry(int type, int number);
  int count(int type) const { return classes[static_cast<size_t>(type)].count; }
};

// The element's current bytes. Needs a loaded scenery ("Bad file name or
// number" before); a type or number outside the table is "Subscript out of
// range".
Bytes fetch_element(Run& run, int type, int number);

// Records `bytes` as element `number` of `type`, adds `length_delta` to the
// total length and shifts the sections of later types; a total outside
// 0..65535 is "Illegal function call", raised before anything changes.
void store_element(Run& run, int type, int number, ByteView bytes);

// Raises the count of `type` and stores `bytes` as its new last element,
// the whole length adding to the scenery; returns the new element number.
int add_element(Run& run, int type, ByteView bytes);

// Ends the run early when `output` names the loaded source, the report
// file or the patch file: saving there would lose it.
void check_output_name(Run& run, const std::string& output);

// Writes the output scenery file from the current state: the header buffer,
// then every element of every section and one end marker after each.
void save_scenery(Run& run);

}  // namespace vek
#endif  // VEK_SCENERY_ELEMENT_STORE_H_
