// A console that keeps the run's lines instead of showing them.
#ifndef VEK_CHECK_KEPT_CONSOLE_H_
#define VEK_CHECK_KEPT_CONSOLE_H_

#include <string>
#include <string_view>

#include "host/console.h"

namespace vek {

class KeptConsole : public Console {
 public:
  void write(std::string_view text) override { text_.append(text); }
  void clear() override {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace vek
#endif  // VEK_CHECK_KEPT_CONSOLE_H_
