#include "support/memory_files.h"

namespace vek {

HostError MemoryFiles::read_all(const std::string& name, Bytes& out) {
  log.push_back("read " + name);
  if (name.empty()) return HostError::kBadName;
  auto it = files.find(name);
  if (it == files.end()) return HostError::kNotFound;
  out = it->second;
  return HostError::kNone;
}

HostError MemoryFiles::write_all(const std::string& name, ByteView bytes) {
  log.push_back("write " + name);
  if (name.empty()) return HostError::kBadName;
  files[name] = Bytes(bytes);
  return HostError::kNone;
}

HostError MemoryFiles::write_at(const std::string& name, long offset, ByteView bytes) {
  log.push_back("write_at " + name);
  if (name.empty()) return HostError::kBadName;
  Bytes& file = files[name];
  const size_t end = static_cast<size_t>(offset) + bytes.size();
  if (file.size() < end) file.resize(end, '\0');
  file.replace(static_cast<size_t>(offset), bytes.size(), bytes);
  return HostError::kNone;
}

HostError MemoryFiles::rename(const std::string& from, const std::string& to) {
  log.push_back("rename " + from + " " + to);
  auto it = files.find(from);
  if (it == files.end()) return HostError::kNotFound;
  Bytes bytes = std::move(it->second);
  files.erase(it);
  files[to] = std::move(bytes);
  return HostError::kNone;
}

HostError MemoryFiles::remove(const std::string& name) {
  log.push_back("remove " + name);
  return files.erase(name) ? HostError::kNone : HostError::kNotFound;
}

bool MemoryFiles::same_file(const std::string& a, const std::string& b) {
  return !a.empty() && a == b;
}

}  // namespace vek
