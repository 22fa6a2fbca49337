// The framing of the server's messages: whole frames in any pieces, and
// damaged headers reported once each with the frames after them intact.
#include "lsp/message_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vek {
namespace {

// The frames of `stream` fed in pieces of `piece` bytes: each body, or
// "!" and the error.
std::vector<std::string> frames(const std::string& stream, size_t piece) {
  // One reader serves the whole stream, so a frame cut at the end of a piece is completed by later
  // feeds. The piece size must be above 0, or the loop would not advance; the last piece may be
  // shorter, since substr stops at the end.
  MessageReader reader;
  std::vector<std::string> out;
  for (size_t at = 0; at < stream.size(); at += piece) {
    reader.feed(std::string_view(stream).substr(at, piece));
    // Drained after each feed, because one piece can complete several frames: the stream of two
    // frames and a start, fed whole, gives both here and nothing for the third.
    while (std::optional<Frame> f = reader.next()) {
      out.push_back(f->error.empty() ? f->body : "!" + f->error);
    }
  }
  return out;
}

struct ReaderCase {
  const char* name;
  std::string stream;
  std::vector<std::string> frames;
};

// Where the header gives no usable length, the next frame is expected right after the blank line;
// where a line lacks a colon but a length is given, the 3 bytes "abc" are still skipped.
const ReaderCase kCases[] = {
    {"one frame", "Content-Length: 2\r\n\r\n{}", {"{}"}},
    {"two frames and the start of a third",
     "Content-Length: 3\r\n\r\n[1]Content-Length: 3\r\n\r\n[2]Content-Length: 3\r\n\r\n[",
     {"[1]", "[2]"}},
    {"another header line, the name in any case, blanks around the value",
     "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\ncontent-length:  4 \r\n\r\n"
     "null",
     {"null"}},
    {"a body with line ends and a header inside it",
     "Content-Length: 26\r\n\r\n\"a\r\n\r\nContent-Length: 9\r\n\"", {"\"a\r\n\r\nContent-Length: 9\r\n\""}},
    {"no Content-Length, then a good frame",
     "Content-Type: x\r\n\r\nContent-Length: 1\r\n\r\n1",
     {"!a header without Content-Length", "1"}},
    {"a length that is no number, then a good frame",
     "Content-Length: 1x\r\n\r\nContent-Length: 1\r\n\r\n2",
     {"!a Content-Length that is no length", "2"}},
    {"a negative length", "Content-Length: -1\r\n\r\n", {"!a Content-Length that is no length"}},
    {"a line without a colon, its body skipped",
     "garbage\r\nContent-Length: 3\r\n\r\nabcContent-Length: 1\r\n\r\n3",
     {"!a header line without a colon", "3"}},
    {"an empty body", "Content-Length: 0\r\n\r\n", {""}},
};

TEST(MessageReader, ReadsEachFrameInAnyPieces) {
  for (const ReaderCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // One-byte pieces split the "\r\n\r\n" at every place, and the last size feeds the stream in
    // one go.
    for (size_t piece : {size_t{1}, size_t{2}, size_t{7}, c.stream.size()}) {
      EXPECT_EQ(c.frames, frames(c.stream, piece)) << "pieces of " << piece;
    }
  }
}

TEST(MessageReader, ABodyTooLongIsRefusedAndSkipped) {
  MessageReader reader;
  // One byte over the limit, and the error is due from the header alone, before the body is fed.
  reader.feed("Content-Length: " + std::to_string(MessageReader::kLargestBody + 1) + "\r\n\r\n");
  std::optional<Frame> f = reader.next();
  ASSERT_TRUE(f);
  EXPECT_EQ("a body longer than the server takes", f->error);
  reader.feed(std::string(MessageReader::kLargestBody + 1, 'x'));
  // The refused body gives no second report, and nothing of it stays pending.
  EXPECT_FALSE(reader.next());
  EXPECT_EQ(0u, reader.pending());
  reader.feed("Content-Length: 1\r\n\r\n5");
  f = reader.next();
  ASSERT_TRUE(f);
  EXPECT_EQ("5", f->body);
}

TEST(MessageReader, AHeaderThatNeverEndsIsDropped) {
  MessageReader reader;
  // There is no line end in these bytes, so the length alone must trigger the error.
  reader.feed(std::string(MessageReader::kLongestHeader + 1, 'h'));
  const std::optional<Frame> f = reader.next();
  ASSERT_TRUE(f);
  EXPECT_EQ("a header longer than the server takes", f->error);
  EXPECT_EQ(0u, reader.pending());
}

}  // namespace
}  // namespace vek
