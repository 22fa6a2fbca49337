// The documents' names in the protocol: "file:" URIs to host paths.
#ifndef VEK_LSP_DOCUMENT_URI_H_
#define VEK_LSP_DOCUMENT_URI_H_

#include <string>

namespace vek {

struct DocumentPlace {
  std::string folder;  // the host folder that holds it; empty when it is no file
  std::string leaf;    // its own name
};

// Where the document of `uri` lies: a "file:" URI is percent-decoded
// ("file:///c%3A/x/DEMO.DAT" is c:/x/DEMO.DAT); any other gives no
// folder and the last part of its path as the leaf.
DocumentPlace place_of(const std::string& uri);

}  // namespace vek
#endif  // VEK_LSP_DOCUMENT_URI_H_
