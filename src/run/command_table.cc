/*
 * Holds the command table as constant data and answers lookups in it. Each row ties a word to its
 * argument items, the settings it sets and reads, and either a `set` or an `act` function, which
 * is how Command::kind() tells the two kinds apart. Words are found through a hash index that is
 * filled from the table at the first lookup and not changed afterwards. The queries about find
 * options use the option list and the find rules that some rows point to.
 */
#include "run/command_table.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/setting_names.h"
#include "create/placement.h"
#include "edits/colour_edits.h"
#include "edits/edit_settings.h"
#include "edits/find_criterion.h"
#include "edits/patch.h"
#include "edits/taxi.h"
#include "run/actions.h"
#include "run/settings_commands.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

using U = ArgumentUse;

// The argument items of the commands.
constexpr Argument kOutdir[] = {{kOutdirSetting, U::kFolder}};
// These arrays name their items by the settings' own constants, so settings_set() can report them
// and the row needs no `sets` list.
constexpr Argument kIndir[] = {{kIndirSetting, U::kFolder}};
constexpr Argument kLibdir[] = {{kLibdirSetting, U::kFolder}};
constexpr Argument kOutput[] = {{kOutputSetting, U::kFile}};
constexpr Argument kInput[] = {{kInputSetting, U::kFile}};
// Used by "library" and "lib", which are actions: the item names a setting although the row has no
// `set` function.
constexpr Argument kLibrary[] = {{kLibrarySetting, U::kFile}};
constexpr Argument kNorth[] = {{kNorthSetting, U::kNumber}};
constexpr Argument kEast[] = {{kEastSetting, U::kNumber}};
// These two names describe what is given and are no settings, so the rows that use them must state
// `sets`; without it settings_set() would report "bearing" and "distance".
constexpr Argument kRelative[] = {{"bearing", U::kNumber}, {"distance", U::kNumber}};
constexpr Argument kAlt[] = {{kAltSetting, U::kNumber}};
// Shared by "type", "class" and "object", so a change here changes all three words.
constexpr Argument kType[] = {{kTypeSetting, U::kNumber}};
// The second item is conditional: it is taken only when the index, rounded, lies in
// 1..kCustomSettable. Arguments that leave out the two bounds get 1 and 0, an empty range, which
// marks them as always taken.
constexpr Argument kCustom[] = {{"index", U::kNumber},
                                {kCustomSetting, U::kNumber, 1, kCustomSettable}};
constexpr Argument kMapcheck[] = {{kDuskMapSetting, U::kNumber}, {kNightMapSetting, U::kNumber}};
// The first item is the same setting as the first of "color", so "map" and "color" both set the
// day value; the dusk and night items differ between the two.
constexpr Argument kMap[] = {
    {kDaySetting, U::kNumber}, {kDuskMapSetting, U::kNumber}, {kNightMapSetting, U::kNumber}};
// Both items carry one name, first as the option word and then as its number. settings_set() drops
// the repeat and reports the setting once.
constexpr Argument kFind[] = {{kFindSetting, U::kOption}, {kFindSetting, U::kNumber}};
constexpr Argument kColor[] = {
    {kDaySetting, U::kNumber}, {kDuskSetting, U::kNumber}, {kNiteSetting, U::kNumber}};
constexpr Argument kDots[] = {{kDotsSetting, U::kNumber}};
constexpr Argument kScale[] = {{kScaleSetting, U::kNumber}};
constexpr Argument kX[] = {{kXSetting, U::kNumber}};
constexpr Argument kY[] = {{kYSetting, U::kNumber}};
constexpr Argument kZ[] = {{kZSetting, U::kNumber}};
constexpr Argument kGround[] = {{kGroundSetting, U::kNumber}};
constexpr Argument kFsnorth[] = {{kFsnorthSetting, U::kNumber}};
constexpr Argument kHeading[] = {{kHeadingSetting, U::kNumber}};
constexpr Argument kPitch[] = {{kPitchSetting, U::kNumber}};
constexpr Argument kBank[] = {{kBankSetting, U::kNumber}};
// Shared by "size" and "range": the command word "range" sets the size and is not the find option
// of that name.
constexpr Argument kSize[] = {{kSizeSetting, U::kNumber}};
constexpr Argument kRwyne[] = {{kRwyneSetting, U::kNumber}};
constexpr Argument kRwyse[] = {{kRwyseSetting, U::kNumber}};
constexpr Argument kRwynw[] = {{kRwynwSetting, U::kNumber}};
constexpr Argument kRwysw[] = {{kRwyswSetting, U::kNumber}};
// The index into kMessageSettings is the number in the command word, so element 0 is not used
// here.
constexpr Argument kMsg1[] = {{kMessageSettings[1], U::kText}};
constexpr Argument kMsg2[] = {{kMessageSettings[2], U::kText}};
constexpr Argument kMsg3[] = {{kMessageSettings[3], U::kText}};
constexpr Argument kId[] = {{kIdSetting, U::kText}};
constexpr Argument kFreq[] = {{kFreqSetting, U::kText}};
constexpr Argument kPatch[] = {{kPatchFromSetting, U::kNumber}, {kPatchToSetting, U::kNumber}};
// Descriptions only: "setrange" is an action and takes what it works on from these items, which is
// why its row leaves `element_type` at 0.
constexpr Argument kSetrange[] = {
    {"element type", U::kNumber}, {"element number", U::kNumber}, {"element range", U::kNumber}};
// Read as text, like the item of "freq", but given to the action directly; "guils" and "point" do
// not list the frequency setting among their reads.
constexpr Argument kGuils[] = {{"frequency", U::kText}};

// What the commands set without an argument, and what they read.
constexpr std::string_view kCentre[] = {kNorthSetting, kEastSetting};
// "diagnose" takes no argument, so its setting can be known only from this list.
constexpr std::string_view kDiagnose[] = {kDiagnoseSetting};
// The index "custom" takes first says which value it sets; it is none.
constexpr std::string_view kCustomSets[] = {kCustomSetting};
// North and east are also what "relative" sets, so its result depends on the centre that stood
// before it.
constexpr std::string_view kRelativeReads[] = {kFsnorthSetting, kNorthSetting, kEastSetting};
constexpr std::string_view kFsnorthReads[] = {kFsnorthSetting};
constexpr std::string_view kReportReads[] = {kIndirSetting, kOutdirSetting, kInputSetting,
                                             kOutputSetting, kDiagnoseSetting};
constexpr std::string_view kSaveReads[] = {kOutputSetting};
// "line" and "taxi" refuse "range", the one option that takes the colours
// from the maps.
constexpr std::string_view kLineReads[] = {kFindSetting, kDaySetting, kDuskSetting,
                                           kNiteSetting};
// The list of "river" and "poly": that of "line" and the two map settings besides.
constexpr std::string_view kAreaReads[] = {kFindSetting, kDaySetting,     kDuskSetting,
                                           kNiteSetting, kDuskMapSetting, kNightMapSetting};
constexpr std::string_view kTaxiReads[] = {kFindSetting, kDaySetting, kDuskSetting,
                                           kNiteSetting, kDotsSetting};
// Only "atis" writes the identifier.
constexpr std::string_view kAtisReads[] = {
    kFreqSetting,        kRwyneSetting,       kRwyseSetting, kRwyswSetting, kRwynwSetting,
    kMessageSettings[1], kMessageSettings[2], kMessageSettings[3], kIdSetting, kNorthSetting,
    kEastSetting,        kSizeSetting};
constexpr std::string_view kComReads[] = {
    kFreqSetting,        kRwyneSetting,       kRwyseSetting,       kRwyswSetting,
    kRwynwSetting,       kMessageSettings[1], kMessageSettings[2], kMessageSettings[3],
    kNorthSetting,       kEastSetting,        kSizeSetting};
// Shorter than the list of "com": "vor" and "ndb" read no runway and no message settings.
constexpr std::string_view kBeaconReads[] = {kFreqSetting, kNorthSetting, kEastSetting,
                                             kSizeSetting};
constexpr std::string_view kLibraryReads[] = {
    kLibdirSetting,  kNorthSetting, kEastSetting, kTypeSetting, kCustomSetting,
    kHeadingSetting, kPitchSetting, kBankSetting, kXSetting,    kYSetting,
    kZSetting,       kScaleSetting, kSizeSetting};

// clang-format off
constexpr Command kCommands[] = {
    // The action commands.
    {.word = "library", .arguments = kLibrary, .reads = kLibraryReads, .act = action::library},
    {.word = "lib", .arguments = kLibrary, .reads = kLibraryReads, .act = action::library},
    {.word = "report", .reads = kReportReads, .act = action::report},
    {.word = "patch", .arguments = kPatch, .act = action::patch, .element_type = kPolygon},
    {.word = "atis", .reads = kAtisReads, .act = action::atis, .element_type = kNavaid},
    {.word = "com", .reads = kComReads, .act = action::com, .element_type = kNavaid},
    {.word = "atc", .reads = kComReads, .act = action::com, .element_type = kNavaid},
    {.word = "guils", .arguments = kGuils, .reads = kFsnorthReads, .act = action::guils,
     .element_type = kNavaid},
    {.word = "point", .arguments = kGuils, .reads = kFsnorthReads, .act = action::guils,
     .element_type = kNavaid},
    {.word = "vor", .reads = kBeaconReads, .act = action::vor, .element_type = kNavaid},
    {.word = "setrange", .arguments = kSetrange, .act = action::setrange},
    {.word = "ndb", .reads = kBeaconReads, .act = action::ndb, .element_type = kNavaid},
    {.word = "line", .reads = kLineReads, .act = action::line, .element_type = kLine,
     .find = &kLineFind},
    {.word = "taxi", .reads = kTaxiReads, .act = action::taxi, .element_type = kLine,
     .find = &kTaxiFind},
    {.word = "river", .reads = kAreaReads, .act = action::river_or_poly, .element_type = kRiver,
     .find = &kAreaFind},
    {.word = "poly", .reads = kAreaReads, .act = action::river_or_poly, .element_type = kPolygon,
     .find = &kAreaFind},
    {.word = "save", .reads = kSaveReads, .act = action::save},
    // The settings commands.
    {.word = "outdir", .arguments = kOutdir, .set = setting::outdir},
    {.word = "indir", .arguments = kIndir, .set = setting::indir},
    {.word = "libdir", .arguments = kLibdir, .set = setting::libdir},
    {.word = "output", .arguments = kOutput, .set = setting::output},
    {.word = "input", .arguments = kInput, .set = setting::input},
    {.word = "center", .sets = kCentre, .set = setting::center},
    {.word = "north", .arguments = kNorth, .set = setting::north},
    {.word = "east", .arguments = kEast, .set = setting::east},
    {.word = "relative", .arguments = kRelative, .sets = kCentre, .reads = kRelativeReads,
     .set = setting::relative},
    {.word = "rel", .arguments = kRelative, .sets = kCentre, .reads = kRelativeReads,
     .set = setting::relative},
    {.word = "alt", .arguments = kAlt, .set = setting::alt},
    {.word = "type", .arguments = kType, .set = setting::object_type},
    {.word = "class", .arguments = kType, .set = setting::object_type},
    {.word = "object", .arguments = kType, .set = setting::object_type},
    {.word = "diagnose", .sets = kDiagnose, .set = setting::diagnose},
    {.word = "custom", .arguments = kCustom, .sets = kCustomSets, .set = setting::custom},
    {.word = "mapcheck", .arguments = kMapcheck, .set = setting::mapcheck},
    {.word = "map", .arguments = kMap, .set = setting::map},
    {.word = "find", .arguments = kFind, .set = setting::find},
    {.word = "color", .arguments = kColor, .set = setting::color},
    {.word = "dots", .arguments = kDots, .set = setting::dots},
    {.word = "dot", .arguments = kDots, .set = setting::dots},
    {.word = "scale", .arguments = kScale, .set = setting::scale},
    {.word = "x", .arguments = kX, .set = setting::x},
    {.word = "y", .arguments = kY, .set = setting::y},
    {.word = "z", .arguments = kZ, .set = setting::z},
    {.word = "ground", .arguments = kGround, .set = setting::ground},
    {.word = "fsnorth", .arguments = kFsnorth, .set = setting::fsnorth},
    {.word = "heading", .arguments = kHeading, .reads = kFsnorthReads, .set = setting::heading},
    {.word = "hdg", .arguments = kHeading, .reads = kFsnorthReads, .set = setting::heading},
    {.word = "pitch", .arguments = kPitch, .set = setting::pitch},
    {.word = "bank", .arguments = kBank, .set = setting::bank},
    {.word = "size", .arguments = kSize, .set = setting::size},
    {.word = "range", .arguments = kSize, .set = setting::size},
    {.word = "rwyne", .arguments = kRwyne, .set = setting::rwyne},
    {.word = "rwyse", .arguments = kRwyse, .set = setting::rwyse},
    {.word = "rwynw", .arguments = kRwynw, .set = setting::rwynw},
    {.word = "rwysw", .arguments = kRwysw, .set = setting::rwysw},
    {.word = "msg1", .arguments = kMsg1, .set = setting::msg1},
    {.word = "msg2", .arguments = kMsg2, .set = setting::msg2},
    {.word = "id", .arguments = kId, .set = setting::id},
    {.word = "msg3", .arguments = kMsg3, .set = setting::msg3},
    {.word = "freq", .arguments = kFreq, .set = setting::freq},
};
// clang-format on

// The commands by word, in a table of open addressing. No word is longer
// than eight letters: each is kept as one 64-bit key, its bytes from the
// lowest, so that a lookup makes the key once and compares an entry or
// two. Of two commands with one word, the first in the table is found.
class WordIndex {
 public:
  // The number of bytes in a 64-bit key. A longer word in the table would make key_of() shift by
  // 64 bits or more, which C++ leaves undefined, so a new command must keep to this length.
  static constexpr size_t kLongest = 8;
  // Goes through the table in order and steps from a word's slot to the next, round the end, until
  // it meets an empty slot or the same word. In the second case nothing is stored, which is how
  // the first of two equal words wins.
  WordIndex() {
    for (const Command& c : kCommands) {
      const std::uint64_t key = key_of(c.word);
      size_t at = slot(key);
      while (slots_[at] != nullptr && slots_[at]->word != c.word) at = (at + 1) % kSlots;
      if (slots_[at] == nullptr) {
        // Points into kCommands, which lasts as long as the program, so a found command can be
        // kept by the caller.
        slots_[at] = &c;
        keys_[at] = key;
      }
    }
  }
  // The command of `word` as it stands, or in any letter case.
  const Command* find(std::string_view word, bool any_case) const {
    // Must come before key_of(), whose shifts are defined for eight bytes at most. An empty word
    // passes, gets key 0 and matches no entry, since no word of the table is empty.
    if (word.size() > kLongest) return nullptr;
    std::uint64_t key = key_of(word);
    // Only the word asked for is lowered: the words of the table are in lower case already.
    // Without `any_case`, "Poly" is not found.
    if (any_case) key = lowered(key);
    // Takes the same steps as the constructor, so an empty slot proves that the word is not in the
    // table. The loop ends because the table has far more slots than commands; a full one would be
    // searched without end for an unknown word.
    for (size_t at = slot(key); slots_[at] != nullptr; at = (at + 1) % kSlots) {
      // Equal keys do not prove equal words: "x" followed by a zero byte has the same key as "x".
      // The length tells them apart.
      if (keys_[at] == key && slots_[at]->word.size() == word.size()) return slots_[at];
    }
    return nullptr;
  }

 private:
  // Goes with the shift in slot(): 8 bits give 0 to 255. Change the two together, or slot() can
  // pass the end of the arrays or leave part of them unused.
  static constexpr size_t kSlots = 256;  // over three times the commands
  static std::uint64_t key_of(std::string_view word) {
    std::uint64_t key = 0;
    for (size_t i = 0; i < word.size(); ++i) {
      // "id" gives 0x6469: 0x69 for the "i" in the lowest byte, 0x64 for the "d" above it. The
      // cast to unsigned char keeps a byte of 128 or more from spreading its sign over the higher
      // bytes, and the 64-bit type has to come before the shift, which goes up to 56.
      key |= std::uint64_t{static_cast<unsigned char>(word[i])} << (8 * i);
    }
    return key;
  }
  // `key` with each of its bytes A to Z made a to z, all eight at once: a
  // byte's top bit marks it at least "A" and another at least "[" (on its
  // low seven bits, where no sum carries into the next byte), and a byte
  // of 128 or more is no letter.
  static std::uint64_t lowered(std::uint64_t key) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kTops = kOnes * 0x80;
    // With the top bits gone each byte is at most 0x7F, and adding 0x3F gives 0xBE at most, so no
    // byte disturbs its neighbour.
    const std::uint64_t low = key & ~kTops;
    // For "M", 0x4D + 0x3F = 0x8C has its top bit set and 0x4D + 0x25 = 0x72 has not, so the byte
    // is marked as a capital. For "m", 0x6D + 0x25 = 0x92 has it set too, and the mark is dropped.
    // The zero bytes after a short word reach only 0x3F and stay unmarked.
    const std::uint64_t upper = (low + kOnes * (0x80 - 'A')) & ~(low + kOnes * (0x80 - '[')) &
                                ~key & kTops;
    // The mark 0x80 moved down by two is 0x20, the bit between the cases: 0x4D becomes 0x6D. The
    // shift binds tighter than the "or".
    return key | upper >> 2;
  }
  static size_t slot(std::uint64_t key) {
    // The product wraps at 64 bits. Its top bits are taken because the low bytes of the key, the
    // only ones a short word has, are carried up into them.
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> 56);  // the top 8 bits
  }
  // Null marks an empty slot, where a search ends; no entry is ever removed, so no search is cut
  // short.
  std::array<const Command*, kSlots> slots_{};
  // Runs parallel to `slots_`, and an element means something only where the slot beside it is not
  // null.
  std::array<std::uint64_t, kSlots> keys_{};
};

// The index is built at the first lookup, and by one thread only if several come at once. After
// that it is only read.
const WordIndex& word_index() {
  static const WordIndex index;
  return index;
}

}  // namespace

std::vector<std::string_view> Command::settings_set() const {
  // A list in `sets` replaces the arguments' names and does not add to them: "custom" reports its
  // one setting and not "index".
  if (!sets.empty()) return {sets.begin(), sets.end()};
  std::vector<std::string_view> names;
  for (const Argument& a : arguments) {
    // Keeps the first of equal names, in the order of the arguments.
    if (std::find(names.begin(), names.end(), a.name) == names.end()) names.push_back(a.name);
  }
  return names;
}

// The actions come first, then the settings commands. The help's list of entries takes its order
// from here, so moving a row moves its entry.
std::span<const Command> commands() { return kCommands; }

const Command* find_command(std::string_view word) { return word_index().find(word, false); }

const Command* find_command_in_any_case(ByteView text) { return word_index().find(text, true); }

std::vector<std::string_view> find_options() { return {kFindOptions.begin(), kFindOptions.end()}; }

// Asks only whether the word is in the list of options, not whether a command takes it; that is
// accepted_find_option().
bool is_find_option(ByteView option) {
  return std::find(kFindOptions.begin(), kFindOptions.end(), option) != kFindOptions.end();
}

// One command that accepts the option is enough. Only the rows of "line", "taxi", "river" and
// "poly" have find rules; the null test passes over the rest.
bool accepted_find_option(ByteView option) {
  return std::any_of(std::begin(kCommands), std::end(kCommands), [&](const Command& c) {
    return c.find != nullptr && c.find->accepts(option);
  });
}

}  // namespace vek
