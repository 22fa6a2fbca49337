// The name of every setting, once: the names by which the command table
// says what a command sets and reads, an operation's outcome says what it
// changed or found out of range, and the check and the editor speak of
// them. A setting set by a single command bears the command's word.
#ifndef VEK_COMMON_SETTING_NAMES_H_
#define VEK_COMMON_SETTING_NAMES_H_

#include <array>
#include <string_view>

namespace vek {

// Folders and files.
inline constexpr std::string_view kOutdirSetting = "outdir";
inline constexpr std::string_view kIndirSetting = "indir";
inline constexpr std::string_view kLibdirSetting = "libdir";
inline constexpr std::string_view kOutputSetting = "output";
inline constexpr std::string_view kInputSetting = "input";
inline constexpr std::string_view kLibrarySetting = "library";
inline constexpr std::string_view kDiagnoseSetting = "diagnose";
// The centre and the orientation of new objects.
inline constexpr std::string_view kNorthSetting = "north";
inline constexpr std::string_view kEastSetting = "east";
inline constexpr std::string_view kAltSetting = "altitude";
inline constexpr std::string_view kGroundSetting = "ground";
inline constexpr std::string_view kFsnorthSetting = "fsnorth";
inline constexpr std::string_view kHeadingSetting = "heading";
inline constexpr std::string_view kPitchSetting = "pitch";
inline constexpr std::string_view kBankSetting = "bank";
// The per-object values of library objects and radio elements.
inline constexpr std::string_view kTypeSetting = "type";
inline constexpr std::string_view kCustomSetting = "custom";
inline constexpr std::string_view kScaleSetting = "scale";
inline constexpr std::string_view kSizeSetting = "size";
inline constexpr std::string_view kXSetting = "x";
inline constexpr std::string_view kYSetting = "y";
inline constexpr std::string_view kZSetting = "z";
// The colour edits and the taxiways.
inline constexpr std::string_view kDaySetting = "day";
inline constexpr std::string_view kDuskSetting = "dusk";
inline constexpr std::string_view kNiteSetting = "nite";
inline constexpr std::string_view kDuskMapSetting = "dusk map";
inline constexpr std::string_view kNightMapSetting = "night map";
inline constexpr std::string_view kFindSetting = "find";
inline constexpr std::string_view kDotsSetting = "dots";
inline constexpr std::string_view kPatchFromSetting = "patch_from";
inline constexpr std::string_view kPatchToSetting = "patch_to";
// The radio elements.
inline constexpr std::string_view kRwyneSetting = "rwyne";
inline constexpr std::string_view kRwyseSetting = "rwyse";
inline constexpr std::string_view kRwynwSetting = "rwynw";
inline constexpr std::string_view kRwyswSetting = "rwysw";
inline constexpr std::array<std::string_view, 4> kMessageSettings = {"", "msg1", "msg2", "msg3"};
inline constexpr std::string_view kIdSetting = "id";
inline constexpr std::string_view kFreqSetting = "freq";

// Every setting a command sets by name, in the order above.
inline constexpr std::array<std::string_view, 40> kSettingNames = {
    kOutdirSetting,      kIndirSetting,      kLibdirSetting,     kOutputSetting,
    kInputSetting,       kLibrarySetting,    kDiagnoseSetting,   kNorthSetting,
    kEastSetting,        kAltSetting,        kGroundSetting,     kFsnorthSetting,
    kHeadingSetting,     kPitchSetting,      kBankSetting,       kTypeSetting,
    kCustomSetting,      kScaleSetting,      kSizeSetting,       kXSetting,
    kYSetting,           kZSetting,          kDaySetting,        kDuskSetting,
    kNiteSetting,        kDuskMapSetting,    kNightMapSetting,   kFindSetting,
    kDotsSetting,        kPatchFromSetting,  kPatchToSetting,    kRwyneSetting,
    kRwyseSetting,       kRwynwSetting,      kRwyswSetting,      kMessageSettings[1],
    kMessageSettings[2], kMessageSettings[3], kIdSetting,
    kFreqSetting};

}  // namespace vek
#endif  // VEK_COMMON_SETTING_NAMES_H_
