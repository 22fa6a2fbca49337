// A folder setting ("outdir", "indir", "libdir") goes before a file's name
// as it is, so that a value without its final backslash makes a name
// beside the folder: "C:\FS\SCENERY" and "NEW.BGL" make
// "C:\FS\SCENERYNEW.BGL". What the check and the run's hint say of it.
#ifndef VEK_RUN_FOLDER_JOIN_H_
#define VEK_RUN_FOLDER_JOIN_H_

#include <string>

#include "common/bytes.h"
#include "run/run_observer.h"

namespace vek {
struct Run;

// True when `folder` is not empty and ends in no separator ("\", "/") and
// no drive (":"): the name put after it joins its last part.
bool lacks_final_separator(ByteView folder);

// `folder` with the separator it most likely lacks: a slash when it holds
// slashes and no backslash, else a backslash.
Bytes with_final_separator(ByteView folder);

// Tells the run's watcher, when it has one, of `join`, with where the name
// leads on the host.
void folder_joined(Run& run, FolderJoin join);

// Notes what the run says when the output scenery is saved: when the
// output's name is made from an "outdir" that names an existing folder
// and lacks its final separator, where the output went instead.
void note_output_join(Run& run, const FolderJoin& join);

// The note's line for the output `written` (without its line end), once;
// empty when there is none.
std::string output_join_hint(Run& run, const std::string& written);

}  // namespace vek
#endif  // VEK_RUN_FOLDER_JOIN_H_
