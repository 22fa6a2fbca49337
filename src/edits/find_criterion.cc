/*
 * Turns the stored option word into calls of an edit. The given settings are copied once into the
 * result, and that one copy goes by reference to each call, so a later call sees what an earlier
 * one left there. The names of the changed settings are worked out at the end, by comparing the
 * copy with the original.
 */
#include "edits/find_criterion.h"

#include "common/fault.h"

namespace vek {

bool FindRules::accepts(ByteView option) const {
  // Strips under the same rule as apply_find_criterion: " color " is accepted with strip_blanks
  // and refused without.
  const Bytes word = strip_blanks ? trim_blanks(option) : Bytes(option);
  if (word == kRangeOption) return range_refusal == nullptr;
  return word == kNumberOption || word == kColourOption;
}

EditOutcome apply_find_criterion(const ElementStore& store, int type, const EditSettings& given,
                                 const FindRules& rules, ElementEdit edit) {
  EditOutcome result{{}, given, {}};
  EditSettings& s = result.settings;
  if (rules.strip_blanks) {
    const ByteView stripped = without_blanks(s.find_option);
    // `stripped` is a view of find_option itself, so a new string is built before the old one is
    // replaced.
    if (stripped.size() != s.find_option.size()) s.find_option = Bytes(stripped);
  }
  // The option word is read before any edit runs.
  const ByteView option = s.find_option;
  ElementOutcome& outcome = result.elements;
  outcome.type = type;
  if (option == kNumberOption) {
    outcome.selection.kind = Selection::kNumber;
    outcome.selection.value = s.find_value;
    // The value is not compared with the count here; that is left to the edit, as may_recolour
    // does.
    edit(s.find_value, s, outcome);
  } else if (option == kRangeOption) {
    if (rules.range_refusal != nullptr) raise_stop(rules.range_refusal);
    outcome.selection = {Selection::kRangeAbove, s.find_value, {}};
    const int count = store.count(type);
    for (int n = 1; n <= count; ++n) {
      const DirectoryEntry& e = store.entry(type, n);
      // Strictly above: with a find_value of 10, range 10 is passed over and 11 is chosen.
      if (e.range <= s.find_value) continue;
      // Keeps the index within the maps: colour 18 reads entry 2, while `day` keeps 18.
      const size_t colour = static_cast<size_t>(e.colour) % kColourCount;
      s.day = e.colour;
      s.dusk = s.dusk_map[colour];
      s.nite = s.night_map[colour];
      edit(n, s, outcome);
    }
  } else if (option == kColourOption) {
    outcome.selection = {Selection::kColour, s.find_value, {}};
    const int count = store.count(type);
    for (int n = 1; n <= count; ++n) {
      if (store.entry(type, n).colour == s.find_value) edit(n, s, outcome);
    }
  } else {
    raise_stop(rules.bad_option);
  }
  result.changed = changed_settings(given, s);
  return result;
}

}  // namespace vek
