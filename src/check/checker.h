// The findings of a command file, made while it runs: the checker watches
// the real run and notes what a user would want to know before running it
// for real. It reads what the run hands it (the command table's entries,
// the outcomes of the commands, the fault), never what the run printed.
#ifndef VEK_CHECK_CHECKER_H_
#define VEK_CHECK_CHECKER_H_

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "run/run_observer.h"

namespace vek {

struct Finding {
  long line = 0;  // the command file's line; 0 for the file as a whole
  bool error = false;
  bool note = false;  // information only: neither a warning nor an error
  std::string text;
};

class Checker : public RunObserver {
 public:
  Checker();

  void item_done(const ItemEvent& event) override;
  void run_ended(const RunEnded& event) override;

  // In the order of their lines, once the run has ended.
  const std::vector<Finding>& findings() const { return findings_; }
  int warnings() const;
  int errors() const;
  // Where the run stopped: the line of the stop's finding, 0 when it ran
  // to its normal end (or stopped before its first item).
  bool stopped() const { return stopped_; }
  long stop_line() const { return stop_line_; }
  // The output the last "save" wrote; empty when no "save" ran.
  bool saved() const { return saved_; }
  // The command file's name, as the run formed it.
  const std::string& file_name() const { return file_name_; }
  const std::string& output_name() const { return output_name_; }

 private:
  // A command that ran to its end.
  struct Done {
    long line = 0;
    CommandKind kind = CommandKind::kComment;
    Bytes shown;  // as typed
    bool changed = false;
    bool wrote = false;
  };

  // The last argument item given for a setting (or a role), and where.
  struct Given {
    long command_line = 0;  // the line of the command that took it
    long value_line = 0;    // the line of the item itself
    Bytes shown;            // the command as typed
    Bytes value;            // the item as given
    ArgumentUse use = ArgumentUse::kText;
    bool read = false;  // a command has read the setting since
  };

  void warn(long line, std::string text);
  void note(long line, std::string text);
  void argument_findings(const ItemStart& item);
  void argument_taken(const ItemStart& item, const TakenArgument& taken);
  void option_findings(const ItemStart& item, ByteView text, long line);
  void comment_findings(const ItemStart& item);
  void command_findings(const ItemEvent& event);
  void unused_setting_findings(const ItemEvent& event);
  void reset_findings(const ItemEvent& event);
  void effect_findings(const ItemEvent& event);
  void join_findings(const FolderJoin& join, long line);
  void fault_findings(const RunEnded& event);
  void after_the_last_save();
  // The argument that named the file of a failed file operation, and what
  // it named; null when none did.
  const Given* cause_of(const RunEnded& event, std::string& what) const;

  std::vector<std::string_view> words_;
  // The command that loaded the scenery ("report"); null before.
  const Command* loader_ = nullptr;
  std::vector<Finding> findings_;
  std::vector<Done> done_;
  // The arguments of the command being run.
  std::vector<Bytes> arguments_;
  std::map<std::string_view, Given> given_;
  bool end_reached_ = false;  // the command took the END item or beyond
  // The command shifts the items after it (a finding says so), and a
  // number logged as a comment at `shift_seen_at_` is the result.
  bool shifted_ = false;
  long shift_seen_at_ = 0;
  bool saved_ = false;
  bool stopped_ = false;
  long stop_line_ = 0;
  std::string output_name_;
  std::string file_name_;
  // The folder settings warned of, by the line of their value.
  std::set<std::pair<std::string_view, long>> joins_warned_;
};

}  // namespace vek
#endif  // VEK_CHECK_CHECKER_H_
