/*
 * Turns a document's URI into the host folder and file name it stands for. The scheme is taken off
 * before percent-decoding, but the split into folder and leaf comes after it, so an escaped slash
 * or colon counts like a plain one.
 */
#include "lsp/document_uri.h"

namespace vek {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // An incomplete or malformed escape is copied as it stands. "%3A" gives 3 * 16 + 10 = 58, a
    // colon.
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
        hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

DocumentPlace place_of(const std::string& uri) {
  const std::string scheme = "file://";
  const bool file = uri.compare(0, scheme.size(), scheme) == 0;
  std::string path = decoded(file ? uri.substr(scheme.size()) : uri);
  if (file) {
    // A host name before the path ("file://server/share") is kept as a
    // network path; "/c:/x" is the drive path "c:/x".
    if (!path.empty() && path.front() != '/') path = "//" + path;
    if (path.size() >= 3 && path[0] == '/' && path[2] == ':') path.erase(0, 1);
  }
  // Outside "file:" a colon separates too, so "untitled:Untitled-1" has the leaf "Untitled-1".
  const size_t slash = path.find_last_of(file ? "/\\" : "/\\:");
  const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!file) return {"", leaf};
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  return {folder, leaf};
}

}  // namespace vek
