// The language server: the documents the editor has open, the requests
// and notifications of the protocol, and the findings of each document
// published as its diagnostics. It reads the disk and writes no file.
#ifndef VEK_LSP_SERVER_H_
#define VEK_LSP_SERVER_H_

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "lsp/document_analysis.h"
#include "lsp/message_reader.h"

namespace vek {

class Server {
 public:
  using Json = nlohmann::json;
  // `send` writes one message to the editor.
  explicit Server(std::function<void(const Json&)> send);

  // One frame from the stream: its message handled, or a parse error
  // answered.
  void receive(const Frame& frame);
  void handle(const Json& message);

  // Documents whose diagnostics are older than their text.
  bool stale() const;
  // Judges them and publishes their diagnostics.
  void publish_stale();

  bool ended() const { return ended_; }
  // 0 after "shutdown" and "exit", 1 for an "exit" without "shutdown".
  int exit_status() const { return shutdown_ ? 0 : 1; }

 private:
  struct Document {
    std::string folder, leaf;
    std::string text;
    long version = 0;
    bool stale = true;
    std::optional<Analysis> analysis;
  };

  void respond(const Json& id, Json result);
  void fail(const Json& id, int code, const std::string& text);
  void request(const std::string& method, const Json& id, const Json& params);
  void notification(const std::string& method, const Json& params);
  Json initialize(const Json& params);
  void change(const Json& params);
  // The document of `params.textDocument.uri`, judged on its newest text;
  // null when it is not open.
  Document* judged(const Json& params);
  const Analysis& analyse(Document& document);
  void publish(const std::string& uri, Document& document);

  std::function<void(const Json&)> send_;
  std::map<std::string, Document> documents_;
  std::string start_folder_;  // the folder the server started in
  bool initialized_ = false;
  bool shutdown_ = false;
  bool ended_ = false;
};

}  // namespace vek
#endif  // VEK_LSP_SERVER_H_
