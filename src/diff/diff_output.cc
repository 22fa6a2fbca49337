// The lines and the JSON of `vek --diff`.
#include <string>

#include "diff/json_writer.h"
#include "diff/scenery_diff.h"
#include "diff/scenery_list.h"

namespace vek {
namespace {

std::string_view class_name(int type) { return kLayouts[static_cast<size_t>(type)].class_name; }

std::string element_name(const ListedElement& e) {
  return std::string(class_name(e.type)) + " " + std::to_string(e.number);
}

// The separator depends on the text so far being non-empty, so empty items at the front leave no
// separator behind.
std::string join(const std::vector<std::string>& items, std::string_view between) {
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty()) text += between;
    text += item;
  }
  return text;
}

// Words one field change for the text output. A field on both sides reads "name old -> new", a
// field on one side reads "name value added" or "name value removed", and a flag gives its name
// without a value.
std::string field_item(const FieldChange& change) {
  const FieldReading& f = change.either();
  if (change.before && change.after) {
    if (f.flag) return f.name + " changed";
    std::string item = f.name + " " + change.before->text + " -> " + change.after->text;
    // Two different codes can print as the same text. The raw values are then added, since "x ->
    // x" alone would not show what changed.
    if (change.before->text == change.after->text) {
      item += " (raw " + change.before->raw_json + " -> " + change.after->raw_json + ")";
    }
    return item;
  }
  const char* what = change.after ? " added" : " removed";
  return f.flag ? f.name + what : f.name + " " + f.text + what;
}

// "byte 26", "bytes 26, 41-45".
std::string runs_item(const std::vector<ByteRun>& runs, const char* what) {
  // Counts bytes, not runs, and both ends of a run belong to it: 41-45 adds 45 - 41 + 1 = 5, so
  // even a single run of that kind reads "bytes".
  long count = 0;
  std::vector<std::string> parts;
  for (const ByteRun& r : runs) {
    count += r.last - r.first + 1;
    parts.push_back(r.first == r.last ? std::to_string(r.first)
                                      : std::to_string(r.first) + "-" + std::to_string(r.last));
  }
  return (count == 1 ? "byte " : "bytes ") + join(parts, ", ") + " " + what;
}

std::string only_in(std::string_view name) { return "only in " + std::string(name); }

// The inventory line of a new or gone element, and what a station holds.
std::string listed(const ListedElement& e) {
  const std::string station = station_line(e);
  return station.empty() ? inventory_line(e) : inventory_line(e) + " (" + station + ")";
}

void write_runs(JsonWriter& json, std::string_view key, const std::vector<ByteRun>& runs) {
  // The inner arrays inherit the one-line form from the outer one, so the runs 26-26 and 41-45
  // come out as [[26, 26], [41, 45]].
  json.key(key).begin_array(true);
  for (const ByteRun& r : runs) json.begin_array().number(r.first).number(r.last).end_array();
  json.end_array();
}

// Writes one side of a field change as up to three keys, for example "before", "before_text" and
// "before_raw". A flag has only the first. The caller decides `raw` for the pair, so both sides
// carry the same keys even when one has no value.
void write_side(JsonWriter& json, std::string_view side, const std::optional<FieldReading>& f,
                bool flag, bool raw) {
  const std::string prefix(side);
  json.key(prefix);
  if (f) {
    json.literal(f->json);
  } else {
    // A side without the field reads as false for a flag and as null for other fields.
    json.literal(flag ? "false" : "null");
  }
  if (flag) return;
  json.key(prefix + "_text");
  if (f) {
    json.string(f->text);
  } else {
    json.null();
  }
  if (!raw) return;
  json.key(prefix + "_raw");
  if (f && !f->raw_json.empty()) {
    json.literal(f->raw_json);
  } else {
    json.null();
  }
}

// Adds the keys "fields" and "bytes" to whichever object is open, so the caller must have opened
// one and must close it afterwards.
void write_changes(JsonWriter& json, const RecordChanges& changes) {
  json.key("fields").begin_array();
  for (const FieldChange& change : changes.fields) {
    const FieldReading& f = change.either();
    // One side with a raw value is enough to give both sides the "_raw" key; the side without one
    // gets null.
    const bool raw = (change.before && !change.before->raw_json.empty()) ||
                     (change.after && !change.after->raw_json.empty());
    json.begin_object(true).key("field").string(f.name);
    write_side(json, "before", change.before, f.flag, raw);
    write_side(json, "after", change.after, f.flag, raw);
    json.end_object();
  }
  json.end_array();
  json.key("bytes").begin_object(true);
  // The three run lists are written even when empty, as [], whereas change_items leaves empty ones
  // out.
  write_runs(json, "changed", changes.changed);
  write_runs(json, "removed", changes.removed);
  write_runs(json, "added", changes.added);
  json.end_object();
}

const char* state_word(PairState state) {
  switch (state) {
    case PairState::kChanged:
      return "changed";
    case PairState::kNew:
      return "new";
    case PairState::kGone:
      return "gone";
    case PairState::kSame:
      // Leaves the switch for the return below it. With no default case, compilers can warn when a
      // new state is not handled here.
      break;
  }
  return "same";
}

}  // namespace

// Fields come first, then the changed, removed and added byte runs. Empty run lists give no item,
// so a record without field changes can still yield items for its bytes alone.
std::vector<std::string> change_items(const RecordChanges& changes) {
  std::vector<std::string> items;
  for (const FieldChange& f : changes.fields) items.push_back(field_item(f));
  if (!changes.changed.empty()) items.push_back(runs_item(changes.changed, "changed"));
  if (!changes.removed.empty()) items.push_back(runs_item(changes.removed, "removed"));
  if (!changes.added.empty()) items.push_back(runs_item(changes.added, "added"));
  return items;
}

// Equal files give a single sentence. Otherwise the lines run from the header through the elements
// and the bytes outside the sections to the summary, which closes the text.
std::string diff_text(const SceneryDiff& diff, std::string_view before_name,
                      std::string_view after_name) {
  if (diff.same) {
    return std::string(before_name) + " and " + std::string(after_name) + " are the same\n";
  }
  std::string text;
  const auto line = [&text](const std::string& l) { text += l + "\n"; };
  if (!diff.header.empty()) line("header: " + join(change_items(diff.header), "; "));
  for (const ElementDifference& d : diff.elements) {
    const ListedElement& e = d.either();
    if (d.state == PairState::kChanged) {
      line(element_name(e) + ": " + join(change_items(d.changes), "; "));
    } else if (d.state == PairState::kNew) {
      line(element_name(e) + ": new:" + listed(e));
    } else {
      line(element_name(e) + ": " + only_in(before_name) + ":" + listed(e));
    }
  }
  if (diff.outside.differ) {
    // Equal byte counts are given once: 120 and 120 end in "120 bytes changed", while 120 and 128
    // end in "120 bytes -> 128 bytes".
    line(diff.outside.before == diff.outside.after
             ? "outside the sections: " + std::to_string(diff.outside.after) + " bytes changed"
             : "outside the sections: " + std::to_string(diff.outside.before) + " bytes -> " +
                   std::to_string(diff.outside.after) + " bytes");
  }
  std::vector<std::string> summary;
  // Types count from 1, so entry 0 of the counts is not read. A type whose counts are all 0 gets
  // no part in the summary; one with 2 changed and 1 new reads "class: 2 changed, 1 new".
  for (int type = 1; type <= kTypeCount; ++type) {
    const TypeCounts& c = diff.counts[static_cast<size_t>(type)];
    std::vector<std::string> counts;
    if (c.changed > 0) counts.push_back(std::to_string(c.changed) + " changed");
    if (c.added > 0) counts.push_back(std::to_string(c.added) + " new");
    if (c.gone > 0) counts.push_back(std::to_string(c.gone) + " " + only_in(before_name));
    if (!counts.empty())
      summary.push_back(std::string(class_name(type)) + ": " + join(counts, ", "));
  }
  if (!diff.header.empty()) summary.push_back("header changed");
  if (diff.outside.differ) summary.push_back("outside the sections changed");
  line("summary: " + join(summary, "; "));
  return text;
}

// Has no short form for equal files: "same" is one key among the others, and the top-level keys
// are written either way. The writer emits text as it is called, so the order of the calls is the
// order of the keys.
std::string diff_json(const SceneryDiff& diff, std::string_view before_name,
                      std::string_view after_name) {
  JsonWriter json;
  json.begin_object();
  json.key("format").string("vek-diff/1");
  json.key("before").string(before_name).key("after").string(after_name);
  json.key("same").boolean(diff.same);
  json.key("header").begin_object();
  write_changes(json, diff.header);
  json.end_object();
  json.key("elements").begin_array();
  for (const ElementDifference& d : diff.elements) {
    const ListedElement& e = d.either();
    json.begin_object();
    json.key("type").number(e.type).key("class").string(class_name(e.type));
    json.key("number").number(e.number).key("state").string(state_word(d.state));
    if (d.state == PairState::kChanged) {
      // A changed element must have both sides, since both are dereferenced here. Positions are
      // 1-based and the offsets written are 0-based: position 129 becomes 128.
      json.key("before_offset").number(d.before->position - 1);
      json.key("after_offset").number(d.after->position - 1);
      write_changes(json, d.changes);
    } else {
      // A new or gone element has no pair to compare, so it is written whole, along with its
      // inventory line.
      json.key("element");
      write_element_json(json, e);
      json.key("line").string(inventory_line(e));
    }
    json.end_object();
  }
  json.end_array();
  json.key("outside").begin_object(true);
  json.key("before").number(diff.outside.before).key("after").number(diff.outside.after);
  json.key("differ").boolean(diff.outside.differ);
  json.end_object();
  json.key("counts").begin_array();
  // Each type gets an entry even when its counts are 0, unlike in the text summary.
  for (int type = 1; type <= kTypeCount; ++type) {
    const TypeCounts& c = diff.counts[static_cast<size_t>(type)];
    json.begin_object(true).key("type").number(type).key("class").string(class_name(type));
    json.key("changed").number(c.changed).key("new").number(c.added).key("gone").number(c.gone);
    json.end_object();
  }
  json.end_array();
  json.end_object();
  return json.text();
}

}  // namespace vek
