// JSON text for the --json outputs: one writer of objects, arrays and
// values, indented, with the containers opened as one-line written on one
// line.
#ifndef VEK_DIFF_JSON_WRITER_H_
#define VEK_DIFF_JSON_WRITER_H_

#include <string>
#include <string_view>
#include <vector>

namespace vek {

// `bytes` as a JSON string: UTF-8 sequences pass, the quote, the backslash
// and control characters are escaped, and every byte that is not part of a
// UTF-8 sequence is written as the character of its value (\u00XX), as a
// Latin-1 byte reads.
std::string json_string(std::string_view bytes);

// The value of the "#####.####" field of the inventory as a JSON number:
// rounded to four decimals, without the padding or the "%".
std::string four_decimals_json(double value);

class JsonWriter {
 public:
  JsonWriter& begin_object(bool one_line = false) { return open('{', one_line); }
  JsonWriter& end_object() { return close('}'); }
  JsonWriter& begin_array(bool one_line = false) { return open('[', one_line); }
  JsonWriter& end_array() { return close(']'); }
  // The key of the next value in an object.
  JsonWriter& key(std::string_view name);
  // A value already in JSON form: a number, true, false, null.
  JsonWriter& literal(std::string_view json);
  JsonWriter& string(std::string_view bytes) { return literal(json_string(bytes)); }
  JsonWriter& number(long value) { return literal(std::to_string(value)); }
  JsonWriter& boolean(bool value) { return literal(value ? "true" : "false"); }
  JsonWriter& null() { return literal("null"); }

  // The text so far, ended by a line feed once the outermost container closed.
  const std::string& text() const { return out_; }

 private:
  struct Level {
    char close;
    bool one_line;
    bool empty = true;
  };
  JsonWriter& open(char bracket, bool one_line);
  JsonWriter& close(char bracket);
  void before_value();
  void new_line();

  std::string out_;
  std::vector<Level> levels_;
  bool after_key_ = false;
};

}  // namespace vek
#endif  // VEK_DIFF_JSON_WRITER_H_
