// A file put in place from pieces: every byte in order, however many
// pieces there are and however the host cuts the writing short.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "host/disk_files.h"
#include "host/posix_calls.h"

namespace vek {
namespace fs = std::filesystem;
namespace {

// Pieces of 0 to 36 bytes, every tenth one empty, no two neighbouring
// bytes alike, and their bytes as one string, joined here by hand.
struct Pieces {
  std::vector<std::string> texts;
  std::vector<ByteView> views;
  std::string whole;
  explicit Pieces(int count) {
    for (int i = 0; i < count; ++i) {
      std::string text;
      for (int j = 0; i % 10 != 0 && j < i % 37; ++j) text += static_cast<char>('a' + (i + j) % 26);
      texts.push_back(text);
      whole += text;
    }
    for (const std::string& text : texts) views.push_back(text);
  }
};

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// More pieces than one call of the host takes (1,024 on Linux).
TEST(DiskPieces, AFileOfManyPiecesIsPutInPlaceWhole) {
  const fs::path folder = fs::temp_directory_path() / ("vek_pieces_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "MANY.BGL") << "earlier";
  const Pieces pieces(2500);
  DiskFiles disk;
  ASSERT_EQ(HostError::kNone, disk.replace((folder / "MANY.BGL").string(), pieces.views));
  EXPECT_EQ(pieces.whole, contents(folder / "MANY.BGL"));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  fs::remove_all(folder);
}

void on_signal(int) {}

// A pipe whose reader waits takes part of a call, and a signal then ends
// the call early: the writing goes on from the byte where it stopped.
TEST(DiskPieces, WritingCutShortGoesOnWhereItStopped) {
  struct sigaction action{};
  action.sa_handler = on_signal;  // no SA_RESTART: the call returns what it wrote
  struct sigaction before{};
  ASSERT_EQ(0, ::sigaction(SIGUSR1, &action, &before));
  int ends[2];
  ASSERT_EQ(0, ::pipe(ends));
  const Pieces pieces(20000);  // about 330 KB, five times what the pipe holds
  int result = -1;
  std::thread writer([&] {
    result = disk::write_fully(ends[1], pieces.views);
    ::close(ends[1]);
  });
  std::string read;
  char block[4096];
  for (int round = 0; round < 8; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the writer waits
    ::pthread_kill(writer.native_handle(), SIGUSR1);
    const ssize_t n = ::read(ends[0], block, sizeof block);
    ASSERT_GT(n, 0);
    read.append(block, static_cast<size_t>(n));
  }
  for (ssize_t n; (n = ::read(ends[0], block, sizeof block)) > 0;) {
    read.append(block, static_cast<size_t>(n));
  }
  writer.join();
  ::close(ends[0]);
  ::sigaction(SIGUSR1, &before, nullptr);
  EXPECT_EQ(0, result);
  EXPECT_EQ(pieces.whole.size(), read.size());
  EXPECT_TRUE(pieces.whole == read);
}

}  // namespace
}  // namespace vek
