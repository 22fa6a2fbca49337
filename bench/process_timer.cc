// Times two commands as whole processes, run one after the other in turn
// in one folder (or the baseline in a folder of its own), and prints the
// median wall time of each, their ratio and the peak resident memory of
// each (standard output and error of the commands go to /dev/null).
//
//   vek_process_timer RUNS FOLDER [BASELINE_FOLDER] -- COMMAND... -- BASELINE...
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Sample {
  double milliseconds = 0;
  long peak_kib = 0;
  int status = -1;
};

Sample run_once(const std::string& folder, std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  Sample s;
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return s;
  s.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  s.peak_kib = usage.ru_maxrss;
  s.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto first = std::find(args.begin(), args.end(), "--");
  const auto second = first == args.end() ? args.end() : std::find(first + 1, args.end(), "--");
  if (args.size() < 2 || (first != args.begin() + 2 && first != args.begin() + 3) ||
      second == args.end() || second == first + 1 || second + 1 == args.end()) {
    std::fprintf(stderr,
                 "usage: vek_process_timer RUNS FOLDER [BASELINE_FOLDER] -- COMMAND... -- "
                 "BASELINE...\n");
    return 2;
  }
  const int runs = std::stoi(args[0]);
  const std::string folder = args[1];
  const std::string baseline_folder = first == args.begin() + 3 ? args[2] : folder;
  std::vector<std::string> command(first + 1, second), baseline(second + 1, args.end());
  std::vector<double> a, b;
  long peak_a = 0, peak_b = 0;
  for (int i = 0; i < runs; ++i) {
    const Sample sa = run_once(folder, command);
    const Sample sb = run_once(baseline_folder, baseline);
    if (sa.status != 0 || sb.status != 0) {
      std::fprintf(stderr, "vek_process_timer: run %d ended with status %d and %d\n", i + 1,
                   sa.status, sb.status);
      return 1;
    }
    a.push_back(sa.milliseconds);
    b.push_back(sb.milliseconds);
    peak_a = std::max(peak_a, sa.peak_kib);
    peak_b = std::max(peak_b, sb.peak_kib);
  }
  const double ma = median(a), mb = median(b);
  std::printf("%-10s median %8.3f ms over %d runs, peak resident %ld KiB\n", command[0].c_str(), ma,
              runs, peak_a);
  std::printf("%-10s median %8.3f ms over %d runs, peak resident %ld KiB\n", baseline[0].c_str(), mb,
              runs, peak_b);
  std::printf("ratio      %.2f\n", ma / mb);
  return 0;
}
