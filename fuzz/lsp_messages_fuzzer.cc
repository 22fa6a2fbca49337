// Any bytes as the stream of the language server's messages: the reader
// finds the same frames whatever the pieces the bytes arrive in, and the
// server answers every request among them once (the documents' own
// notifications aside, which would read the disk).
#include <string>
#include <vector>

#include "harness.h"
#include "lsp/message_reader.h"
#include "lsp/server.h"

namespace {

std::vector<vek::Frame> frames(const std::string& stream, size_t piece) {
  vek::MessageReader reader;
  std::vector<vek::Frame> out;
  for (size_t at = 0; at < stream.size(); at += piece) {
    reader.feed(std::string_view(stream).substr(at, piece));
    while (std::optional<vek::Frame> f = reader.next()) out.push_back(std::move(*f));
  }
  vek::fuzz::check(reader.pending() <= stream.size(), "the reader holds more than it was fed");
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vek;
  if (size == 0) return 0;
  const size_t piece = data[0] % 16 + 1;
  const std::string stream = fuzz::as_bytes(data + 1, size - 1);
  const std::vector<Frame> whole = frames(stream, stream.size() + 1);
  const std::vector<Frame> pieces = frames(stream, piece);
  fuzz::check(whole.size() == pieces.size(), "the pieces give other frames");
  for (size_t i = 0; i < whole.size(); ++i) {
    fuzz::check(whole[i].body == pieces[i].body && whole[i].error == pieces[i].error,
                "the pieces give another frame");
  }
  long answers = 0;
  Server server([&answers](const Server::Json& message) {
    if (message.contains("id")) ++answers;
  });
  long requests = 0;
  for (const Frame& f : whole) {
    const Server::Json message = Server::Json::parse(f.body, nullptr, false);
    const bool object = f.error.empty() && message.is_object();
    const bool named = object && message.contains("method") && message["method"].is_string();
    if (named && message["method"].get<std::string>().rfind("textDocument/did", 0) == 0) continue;
    const bool answer =
        object && !message.contains("method") && (message.contains("result") || message.contains("error"));
    // A request, and anything that is neither a notification nor an
    // answer (a parse error, an invalid request), is answered.
    if ((named && message.contains("id")) || (!named && !answer)) ++requests;
    server.receive(f);
    if (server.ended()) break;
  }
  fuzz::check(answers == requests, "not every request was answered once");
  return 0;
}
