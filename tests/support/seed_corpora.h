// The seeds of the fuzz corpora: command files that run over the sample
// scenery and its library object ("SRC.BGL", "OBJ.LIB"), and sceneries.
// The fuzz targets start from them, and the tests run them too.
#ifndef VEK_TESTS_SUPPORT_SEED_CORPORA_H_
#define VEK_TESTS_SUPPORT_SEED_CORPORA_H_

#include <vector>

#include "common/bytes.h"

namespace vek {

// Every command, with and without a second "save"; a plain copy; line
// feeds only, commas, quoted items and tabs; every settings command; and
// files that end early.
std::vector<Bytes> seed_command_files();

// The sample scenery, one with every section empty, and a small one with a
// longer header.
std::vector<Bytes> seed_sceneries();

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_SEED_CORPORA_H_
