/*
 * Stands in for the disk with a map from names to bytes, and logs reads, writes, opens, renames
 * and removals before checking them, so that failed attempts show too. An open file holds no bytes
 * of its own: its writes go straight into the map under its name. Opening adds the name to
 * open_names, and closing or destroying the handle takes it out, which lets a test see what is
 * still open.
 */
#include "support/memory_files.h"

#include <algorithm>

namespace vek {
namespace {

class MemoryOpenFile : public OpenFile {
 public:
  MemoryOpenFile(MemoryFiles& files, std::string name) : files_(files), name_(std::move(name)) {}
  // A handle dropped without close() gives up its entry too, but leaves no log line.
  ~MemoryOpenFile() override { forget(); }

  HostError write_at(long offset, ByteView bytes) override {
    files_.log.push_back("write_at " + name_);
    Bytes& file = files_.files[name_];
    const size_t end = static_cast<size_t>(offset) + bytes.size();
    // A gap before the offset is filled with zeros: two bytes at offset 4 of a 3-byte file make it
    // 6 long, with a zero at index 3.
    if (file.size() < end) file.resize(end, '\0');
    file.replace(static_cast<size_t>(offset), bytes.size(), bytes);
    return HostError::kNone;
  }
  HostError close() override {
    files_.log.push_back("close " + name_);
    forget();
    return HostError::kNone;
  }
  HostError remove_and_close() override {
    files_.log.push_back("remove_and_close " + name_);
    forget();
    // erase gives 0 when the name was renamed or removed while the file was open.
    return files_.files.erase(name_) ? HostError::kNone : HostError::kNotFound;
  }

 private:
  void forget() {
    auto& open = files_.open_names;
    if (auto it = std::find(open.begin(), open.end(), name_); it != open.end()) open.erase(it);
  }

  // The handle must not outlive the MemoryFiles that made it.
  MemoryFiles& files_;
  std::string name_;
};

}  // namespace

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

HostError MemoryFiles::write_beside(const std::string& name, ByteView bytes,
                                    std::string& temporary) {
  log.push_back("write_beside " + name);
  if (name.empty()) return HostError::kBadName;
  temporary = temporary_name(name, "new");
  files[temporary] = Bytes(bytes);
  return HostError::kNone;
}

HostError MemoryFiles::open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) {
  log.push_back("open " + name);
  if (name.empty()) return HostError::kBadName;
  files[name];  // created empty when missing
  open_names.push_back(name);
  out = std::make_unique<MemoryOpenFile>(*this, name);
  return HostError::kNone;
}

HostError MemoryFiles::rename(const std::string& from, const std::string& to) {
  log.push_back("rename " + from + " " + to);
  auto it = files.find(from);
  if (it == files.end()) return HostError::kNotFound;
  // The bytes are taken out and the old entry erased before the new one is set, so renaming a file
  // to itself keeps it.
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

HostPlace MemoryFiles::locate(const std::string& name) {
  HostPlace place{name, "", false, has(name), -1, ""};
  if (place.exists) place.size = static_cast<long long>(files.at(name).size());
  return place;
}

}  // namespace vek
