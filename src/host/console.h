// The text console: where the operator reads the run.
#ifndef VEK_HOST_CONSOLE_H_
#define VEK_HOST_CONSOLE_H_

#include <string>
#include <string_view>

#include "common/line_writer.h"

namespace vek {

class Console {
 public:
  virtual ~Console() = default;
  virtual void write(std::string_view text) = 0;
  // Clears the screen when the console is a terminal; otherwise nothing.
  virtual void clear() = 0;
  // Everything written reaches the device; false when it could not.
  virtual bool flush() { return true; }
  // Lets `lines` write straight into the console's own buffer; a console
  // without one leaves them writing through write().
  virtual void take_lines(LineWriter& lines) { (void)lines; }
};

// The process's standard output, written in large blocks. Console lines
// end with the host's line end.
class HostConsole : public Console {
 public:
  ~HostConsole() override { flush(); }
  void write(std::string_view text) override;
  void clear() override;
  bool flush() override;
  // The lines go into the block being filled, which is written once it is
  // full at the end of a line.
  void take_lines(LineWriter& lines) override;

 private:
  std::string pending_;
  bool failed_ = false;
};

}  // namespace vek
#endif  // VEK_HOST_CONSOLE_H_
