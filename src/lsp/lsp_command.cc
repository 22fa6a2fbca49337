#include "lsp/lsp_command.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "host/host_process.h"
#include "lsp/message_reader.h"
#include "lsp/server.h"

namespace vek {
namespace {

// After a change the diagnostics wait this long for a further change, so
// that changes that come in a burst (an editor's undo of many steps, a
// replace in the whole file) are judged once, on the newest text; every
// change that has arrived is taken before a document is judged.
constexpr auto kQuietTime = std::chrono::milliseconds(8);

// The frames read from the stream on a thread of their own, so that the
// server sees every change that has arrived before it judges a document.
class Inbox {
 public:
  explicit Inbox(size_t (*read)(char*, size_t)) : read_(read) {}

  void read_all() {
    MessageReader reader;
    char buffer[65536];
    while (true) {
      const size_t n = read_(buffer, sizeof buffer);
      if (n == 0) break;
      reader.feed(std::string_view(buffer, n));
      while (std::optional<Frame> frame = reader.next()) put(std::move(*frame));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    ready_.notify_all();
  }

  // Waits until a frame is there, the stream ended or `until` passed.
  // False when no frame will come any more.
  bool wait(std::chrono::steady_clock::time_point until, bool timed) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto there = [this] { return !frames_.empty() || closed_; };
    if (timed) {
      ready_.wait_until(lock, until, there);
    } else {
      ready_.wait(lock, there);
    }
    return !frames_.empty() || !closed_;
  }

  std::optional<Frame> take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (frames_.empty()) return std::nullopt;
    Frame f = std::move(frames_.front());
    frames_.pop_front();
    return f;
  }

 private:
  void put(Frame frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    frames_.push_back(std::move(frame));
    ready_.notify_all();
  }

  size_t (*read_)(char*, size_t);
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Frame> frames_;
  bool closed_ = false;
};

}  // namespace

int serve(size_t (*read)(char* buffer, size_t size), std::FILE* out) {
  Server server([out](const Server::Json& message) {
    const std::string body = message.dump(-1, ' ', false, Server::Json::error_handler_t::replace);
    const std::string header = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    std::fwrite(header.data(), 1, header.size(), out);
    std::fwrite(body.data(), 1, body.size(), out);
    std::fflush(out);
  });
  // The reader stays blocked on the stream after "exit"; the program ends
  // without waiting for it.
  auto inbox = std::make_shared<Inbox>(read);
  std::thread([inbox] { inbox->read_all(); }).detach();
  auto quiet_until = std::chrono::steady_clock::now();
  while (!server.ended()) {
    const bool stale = server.stale();
    if (!inbox->wait(quiet_until, stale)) break;
    if (std::optional<Frame> frame = inbox->take()) {
      server.receive(*frame);
      if (server.stale()) quiet_until = std::chrono::steady_clock::now() + kQuietTime;
      continue;
    }
    if (stale && std::chrono::steady_clock::now() >= quiet_until) server.publish_stale();
  }
  return server.ended() ? server.exit_status() : 1;
}

int run_lsp_command(const std::vector<std::string>& operands, Program& program) {
  if (!operands.empty()) {
    program.errors("vek: --lsp takes no operands\nUsage: vek --lsp\n"
                   "Try 'vek --help' for more information.\n");
    return exit_code(ExitStatus::kUsageError);
  }
  binary_standard_streams();
  return exit_code(serve(read_standard_input, stdout) == 0 ? ExitStatus::kNormal
                                                            : ExitStatus::kFault);
}

}  // namespace vek
