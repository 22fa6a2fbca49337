// The console lines of "report" when it loads the scenery of
// centred_builder() (one navaid; the centre N 16390.25, E 16380.5),
// written out by hand.
#ifndef VEK_TESTS_E2E_CENTRED_LOADING_H_
#define VEK_TESTS_E2E_CENTRED_LOADING_H_

#include <string>

namespace vek::e2e {

// From the source file line to the total, `source` and `output` as the
// run names them.
inline std::string centred_loading(const std::string& source, const std::string& output) {
  return " Source  file: " + source + "\n Created file: " + output +
         "\n"
         " East  center: 16380.5000 \n"
         " North center: 16390.2500 \n"
         " # of navaid      :  1 \n"
         " # of polygon     :  0 \n"
         " # of river       :  0 \n"
         " # of road        :  0 \n"
         " # of line        :  0 \n"
         " # of runway      :  0 \n"
         " # of mountain    :  0 \n"
         " # of gates       :  0 \n"
         " # of building    :  0 \n"
         "=====================================================================\n"
         "             Total: 1 \n";
}

}  // namespace vek::e2e
#endif  // VEK_TESTS_E2E_CENTRED_LOADING_H_
