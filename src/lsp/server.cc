/*
 * Handles the editor's JSON-RPC messages and keeps the text of the open documents. A frame passes
 * through receive() and handle() to request(), which responds through `send_`, or to
 * notification(), which changes the state. An edit only marks its document stale; the analysis is
 * made anew when a request needs it or publish_stale() is called, and the diagnostics go out at
 * the same time. Until "initialize" has come, other requests are refused and notifications but
 * "exit" are ignored.
 */
#include "lsp/server.h"

#include <filesystem>
#include <system_error>

#include "host/disk_files.h"
#include "host/host_process.h"
#include "lsp/document_uri.h"
#include "lsp/features.h"
#include "run/options.h"

namespace vek {
namespace {

// The protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;
constexpr int kRequestFailed = -32803;

// The working folder is the document's for as long as the run reads the
// disk, so that its names lead where a run in that folder would; it is
// put back after.
class InFolder {
 public:
  // An empty `folder` means `otherwise`. Failures land in `error` and are not thrown: a folder
  // that cannot be entered leaves the working folder as it was. The working folder belongs to the
  // whole process, so it has to be held no longer than the disk is read.
  InFolder(const std::string& folder, const std::string& otherwise) {
    std::error_code error;
    back_ = std::filesystem::current_path(error);
    std::filesystem::current_path(folder.empty() ? otherwise : folder, error);
  }
  ~InFolder() {
    std::error_code error;
    // `back_` is empty when the old folder could not be read; there is nothing to return to then.
    if (!back_.empty()) std::filesystem::current_path(back_, error);
  }
  // A copy would put the folder back a second time, at a moment of its own.
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path back_;
};

// at() and get() throw a Json exception when a field is missing or of another type. handle()
// catches it, so the callers need no checks of their own.
std::string uri_of(const Server::Json& params) {
  return params.at("textDocument").at("uri").get<std::string>();
}

}  // namespace

Server::Server(std::function<void(const Json&)> send) : send_(std::move(send)) {
  std::error_code error;
  start_folder_ = std::filesystem::current_path(error).string();
}

void Server::respond(const Json& id, Json result) {
  send_(Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void Server::fail(const Json& id, int code, const std::string& text) {
  send_(Json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", text}}}});
}

void Server::receive(const Frame& frame) {
  if (!frame.error.empty()) {
    // The id is null because no request could be read from the frame.
    fail(nullptr, kParseError, "the message's header is damaged: " + frame.error);
    return;
  }
  // With `false` the parser returns a discarded value for bad input instead of throwing; this call
  // lies outside the try block in handle().
  Json message = Json::parse(frame.body, nullptr, false);
  if (message.is_discarded()) {
    fail(nullptr, kParseError, "the message is not JSON");
    return;
  }
  handle(message);
}

void Server::handle(const Json& message) {
  if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
    // Answers to requests of the server's own are not awaited.
    if (message.is_object() && (message.contains("result") || message.contains("error"))) return;
    const Json id = message.is_object() && message.contains("id") ? message["id"] : Json();
    fail(id, kInvalidRequest, "the message is no request or notification");
    return;
  }
  const std::string method = message["method"].get<std::string>();
  // Absent params become an empty object, so a handler that needs a field fails in at() like any
  // other incomplete message.
  const Json params = message.value("params", Json::object());
  try {
    if (message.contains("id")) {
      request(method, message["id"], params);
    } else {
      notification(method, params);
    }
  } catch (const Json::exception& e) {
    // Only a request gets the error; a notification has no id to answer to, so its failure stays
    // silent.
    if (message.contains("id")) fail(message["id"], kInvalidParams, e.what());
  }
}

Server::Json Server::initialize(const Json& params) {
  initialized_ = true;
  const Json options = params.value("initializationOptions", Json::object());
  if (options.is_object() && options.contains("drives") && options["drives"].is_object()) {
    for (const auto& [letter, folder] : options["drives"].items()) {
      // Only one-letter keys with a string value are taken: "c" with "/data" sets VEK_DRIVE_C to
      // "/data". The cast is needed because isalpha() is undefined for negative char values.
      if (letter.size() == 1 && std::isalpha(static_cast<unsigned char>(letter[0])) &&
          folder.is_string()) {
        set_environment(std::string("VEK_DRIVE_") +
                            static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0]))),
                        folder.get<std::string>());
      }
    }
  }
  // These promises have to match the handlers: utf-16 is what LineIndex counts in, change 2 asks
  // for edits by range as change() applies them, and includeText makes "didSave" bring the text. A
  // new method needs an entry here and in request().
  Json capabilities = {
      {"positionEncoding", "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", true}}}}},
      {"hoverProvider", true},
      {"completionProvider", {{"triggerCharacters", Json::array({"\\", "/"})}}},
      {"codeActionProvider", {{"codeActionKinds", Json::array({"quickfix"})}}},
      {"documentSymbolProvider", true},
      {"semanticTokensProvider", {{"legend", semantic_token_legend()}, {"full", true}}},
  };
  const std::string version = version_line();
  // Takes what follows the first space. Without a space find() gives npos, npos + 1 wraps to 0,
  // and the whole line is used.
  return {{"capabilities", capabilities},
          {"serverInfo", {{"name", "vek"}, {"version", version.substr(version.find(' ') + 1)}}}};
}

void Server::request(const std::string& method, const Json& id, const Json& params) {
  if (method == "initialize") return respond(id, initialize(params));
  if (!initialized_) return fail(id, kServerNotInitialized, "initialize comes first");
  if (method == "shutdown") {
    shutdown_ = true;
    return respond(id, nullptr);
  }
  if (shutdown_) return fail(id, kInvalidRequest, "the server is shutting down");
  const bool known = method == "textDocument/hover" || method == "textDocument/completion" ||
                     method == "textDocument/documentSymbol" ||
                     method == "textDocument/codeAction" ||
                     method == "textDocument/semanticTokens/full";
  // Tested before the document is looked up, so that an unknown method gets this error and not one
  // about its params.
  if (!known) return fail(id, kMethodNotFound, "method not found: " + method);
  // A stale document is analysed here, so its diagnostics go out before the response does.
  Document* document = judged(params);
  if (document == nullptr) return fail(id, kRequestFailed, "the document is not open");
  // The analysis is there: a document is opened stale, and only analyse() clears that mark, after
  // it has stored the result.
  const Analysis& a = *document->analysis;
  // Built on the analysis's own text, since the spans of its items are offsets into that.
  const LineIndex index(a.text);
  // judged() has already put the working folder back, so it is entered again for the lookups on
  // disk below.
  InFolder in(document->folder, start_folder_);
  DiskFiles disk;
  if (method == "textDocument/hover") {
    const size_t offset = index.offset(position_from(params.at("position")));
    return respond(id, hover(a, index, offset, disk));
  }
  if (method == "textDocument/completion") {
    return respond(id, completion(a, index, position_from(params.at("position")), disk));
  }
  if (method == "textDocument/documentSymbol") return respond(id, symbols(a, index));
  if (method == "textDocument/semanticTokens/full") return respond(id, semantic_tokens(a, index));
  // Only "textDocument/codeAction" is left of the known methods here.
  respond(id, code_actions(a, index, uri_of(params), range_from(params.at("range"))));
}

void Server::notification(const std::string& method, const Json& params) {
  if (method == "exit") {
    ended_ = true;
    return;
  }
  if (!initialized_) return;
  if (method == "textDocument/didOpen") {
    const Json& item = params.at("textDocument");
    const DocumentPlace place = place_of(item.at("uri").get<std::string>());
    // Opening a uri again replaces its entry. It starts stale and without an analysis, so the
    // first request or publish_stale() judges it.
    documents_[item.at("uri").get<std::string>()] = {
        place.folder, place.leaf, item.at("text").get<std::string>(),
        item.value("version", 0L), true, std::nullopt};
  } else if (method == "textDocument/didChange") {
    change(params);
  } else if (method == "textDocument/didSave") {
    const auto it = documents_.find(uri_of(params));
    if (it == documents_.end()) return;
    if (params.contains("text") && params["text"].is_string()) {
      it->second.text = params["text"].get<std::string>();
    }
    it->second.stale = true;  // the files beside it may have changed too
  } else if (method == "textDocument/didClose") {
    const std::string uri = uri_of(params);
    if (documents_.erase(uri) > 0) {
      // The empty list takes the document's marks off in the editor; with the entry erased no
      // later publishing would do so.
      send_(Json{{"jsonrpc", "2.0"},
                 {"method", "textDocument/publishDiagnostics"},
                 {"params", {{"uri", uri}, {"diagnostics", Json::array()}}}});
    }
  }
}

// The changes apply in their order, and each range counts in the text the one before it left. In
// "abc", inserting "x" at character 0 gives "xabc"; a following delete of characters 1 to 2 then
// removes the "a".
void Server::change(const Json& params) {
  const auto it = documents_.find(uri_of(params));
  if (it == documents_.end()) return;
  Document& d = it->second;
  for (const Json& c : params.at("contentChanges")) {
    const std::string text = c.at("text").get<std::string>();
    if (c.contains("range")) {
      apply_change(d.text, range_from(c["range"]), text);
    } else {
      d.text = text;
    }
  }
  d.version = params.at("textDocument").value("version", d.version);
  d.stale = true;
}

// The pointer leads into `documents_`; a std::map keeps its entries in place, so it holds until
// the document is closed.
Server::Document* Server::judged(const Json& params) {
  const auto it = documents_.find(uri_of(params));
  if (it == documents_.end()) return nullptr;
  if (it->second.stale) publish(it->first, it->second);
  return &it->second;
}

const Analysis& Server::analyse(Document& document) {
  InFolder in(document.folder, start_folder_);
  DiskFiles disk;
  document.analysis = analyse_document(document.text, document.leaf, disk);
  document.stale = false;
  return *document.analysis;
}

// The version sent is that of the text just judged, which lets the editor tell diagnostics of an
// older text apart.
void Server::publish(const std::string& uri, Document& document) {
  const Analysis& a = analyse(document);
  const LineIndex index(a.text);
  send_(Json{{"jsonrpc", "2.0"},
             {"method", "textDocument/publishDiagnostics"},
             {"params",
              {{"uri", uri}, {"version", document.version},
               {"diagnostics", diagnostics(a, index)}}}});
}

bool Server::stale() const {
  for (const auto& [uri, document] : documents_) {
    if (document.stale) return true;
  }
  return false;
}

void Server::publish_stale() {
  for (auto& [uri, document] : documents_) {
    // publish() clears the stale mark through analyse(), so a document already judged for a
    // request is not judged again here.
    if (document.stale) publish(uri, document);
  }
}

}  // namespace vek
