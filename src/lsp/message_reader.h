// The framing of the language server's messages: a header of
// "Name: value" lines ended by CR LF, an empty line, and a body of exactly
// Content-Length bytes.
#ifndef VEK_LSP_MESSAGE_READER_H_
#define VEK_LSP_MESSAGE_READER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

// One message taken from the stream: its body, or why its header was no
// header (the body of such a message is skipped where its length is
// known, else the reader goes on after its empty line).
struct Frame {
  std::string body;
  std::string error;  // empty for a good frame
};

class MessageReader {
 public:
  // Bodies longer than this are refused (and skipped).
  static constexpr size_t kLargestBody = 64u << 20;
  // Headers longer than this are dropped.
  static constexpr size_t kLongestHeader = 64u << 10;

  // Adds bytes read from the stream.
  void feed(std::string_view bytes) { pending_.append(bytes); }
  // The next whole frame; nullopt until the bytes of one have arrived.
  std::optional<Frame> next();
  // Bytes received and not yet part of a frame.
  size_t pending() const { return pending_.size() - start_; }

 private:
  // Reads the header at `start_`; its end is `header_end`. False when the
  // header is not whole yet.
  bool header(size_t& header_end, std::optional<size_t>& length, std::string& error) const;
  void compact();

  std::string pending_;
  size_t start_ = 0;
  // A refused body still to be skipped.
  size_t skipping_ = 0;
};

}  // namespace vek
#endif  // VEK_LSP_MESSAGE_READER_H_
