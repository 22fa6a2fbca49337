// The map page's own script and style: page_views.js and page.js, and
// page.css, beside this file (the build makes them part of the program).
#ifndef VEK_MAP_PAGE_ASSETS_H_
#define VEK_MAP_PAGE_ASSETS_H_

#include <string_view>

namespace vek {

extern const std::string_view kPageScript;
extern const std::string_view kPageStyle;

}  // namespace vek
#endif  // VEK_MAP_PAGE_ASSETS_H_
