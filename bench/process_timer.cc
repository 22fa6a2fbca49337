// Times two commands as whole processes, run one after the other in turn
// in one folder (or the baseline in a folder of its own), and prints the
// median wall time of each, their ratio and the peak resident memory of
// each, and each one's user and system time (means: the system counts a
// process's times in whole ticks) and page faults (the median): where its
// time goes (standard output and error of the commands go to /dev/null).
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
  double milliseconds = 0, user = 0, system = 0;
  long peak_kib = 0, faults = 0;
  int status = -1;
};

double milliseconds_of(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

double mean(const std::vector<double>& v) {
  double sum = 0;
  for (const double x : v) sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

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
  s.user = milliseconds_of(usage.ru_utime);
  s.system = milliseconds_of(usage.ru_stime);
  s.faults = usage.ru_minflt + usage.ru_majflt;
  s.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Prints the lines of `name` and its samples: the median wall time, the
// peak resident memory, and what it used; returns that median.
double print(const std::string& name, const std::vector<Sample>& samples) {
  std::vector<double> wall, user, system, faults;
  long peak = 0;
  for (const Sample& s : samples) {
    wall.push_back(s.milliseconds);
    user.push_back(s.user);
    system.push_back(s.system);
    faults.push_back(static_cast<double>(s.faults));
    peak = std::max(peak, s.peak_kib);
  }
  const double m = median(wall);
  std::printf("%-10s median %8.3f ms over %zu runs, peak resident %ld KiB\n", name.c_str(), m,
              samples.size(), peak);
  std::printf("%-10s user %.3f ms, system %.3f ms (means), %.0f page faults (median)\n", "",
              mean(user), mean(system), median(faults));
  return m;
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
  std::vector<Sample> a, b;
  for (int i = 0; i < runs; ++i) {
    a.push_back(run_once(folder, command));
    b.push_back(run_once(baseline_folder, baseline));
    if (a.back().status != 0 || b.back().status != 0) {
      std::fprintf(stderr, "vek_process_timer: run %d ended with status %d and %d\n", i + 1,
                   a.back().status, b.back().status);
      return 1;
    }
  }
  const double ma = print(command[0], a), mb = print(baseline[0], b);
  std::printf("ratio      %.2f\n", ma / mb);
  return 0;
}
