// Every text a stop, a fatal fault or an early end carries, in one list:
// the texts of the run's console, so that a tool or a test that speaks of
// a fault speaks of the same words. Texts with a part of their own (a
// file's name, a number) are made by the functions at the end.
#ifndef VEK_COMMON_FAULT_TEXTS_H_
#define VEK_COMMON_FAULT_TEXTS_H_

#include <string>

namespace vek {

// What a stop shows after its own console line.
inline constexpr const char* kStopText = "STOP";
// Impossible values and misused channels.
inline constexpr const char* kOverflow = "Overflow";
inline constexpr const char* kIllegalFunctionCall = "Illegal function call";
inline constexpr const char* kSubscriptOutOfRange = "Subscript out of range";
inline constexpr const char* kBadFileNameOrNumber = "Bad file name or number";
inline constexpr const char* kOutOfMemory = "Out of memory";
inline constexpr const char* kInputPastEnd = "Input past end of file";

// What a file operation met, by what the host answered.
inline constexpr const char* kFileNotFoundText = "File not found";
inline constexpr const char* kPathNotFoundText = "Path not found";
inline constexpr const char* kBadFileNameText = "Bad file name";
inline constexpr const char* kPermissionDeniedText = "Permission denied";
inline constexpr const char* kDiskFullText = "Disk full";
inline constexpr const char* kDeviceIoErrorText = "Device I/O error";

// The early ends.
inline constexpr const char* kBadSourceRequest = "Bad source file request...";
inline constexpr const char* kOutputIsInput =
    "Output file cannot be the same as input, please correct.";
inline constexpr const char* kOutputIsReport =
    "Output file cannot be the same as the report file, please correct.";
inline constexpr const char* kOutputIsPatchFile =
    "Output file cannot be the same as the patch file, please correct.";
inline constexpr const char* kOutputIsCommandFile =
    "Output file cannot be the same as the command file, please correct.";
inline constexpr const char* kReportIsInput =
    "Report file cannot be the same as input, please correct.";
inline constexpr const char* kPatchFileIsInput =
    "Patch file cannot be the same as input, please correct.";

// The stops' own console lines.
inline constexpr const char* kSecondReport =
    "A second \"report\" is not allowed: the scenery is already loaded.";
inline constexpr const char* kNoLineOption = "No valid option found for line criterion";
inline constexpr const char* kNoTaxiOption = "No valid option found for taxi criterion";
inline constexpr const char* kNoFindOption = "No valid option found for find criterion";
inline constexpr const char* kRangeRefusedForLine = "SIZE/RANGE: invalid option for LINE criterion";
inline constexpr const char* kRangeRefusedForTaxi = "SIZE/RANGE: invalid option for TAXI criterion";
// "Can't find scenery file (" PATH "), sorry...": a library file missing or empty.
std::string missing_library_text(const std::string& path);
// "case:" CODE "not supported.  Sorry.": a placeholder of no known letter;
// `code` is written as a padded number.
std::string unknown_placeholder_text(const std::string& padded_code);

// A scenery file that no scenery can be: "Bad scenery file: " and why.
std::string bad_scenery_text(const std::string& what);
// Why: "longer than MOST bytes, the most a scenery holds".
std::string scenery_too_long(long most);
// Why, for an element: its place, "element N of type T (CLASS) at offset
// XXh ", followed by what is wrong with it.
std::string bad_element(int number, int type, const std::string& class_name,
                        const std::string& hex_offset, const std::string& what);
inline constexpr const char* kNoEndMarker =
    "lies at the end of the file: the section has no end marker";
inline constexpr const char* kRecordRunsPastEnd = "runs past the end of the file";
// What is wrong: "has length LENGTH".
std::string record_length(long length);

// A library file that no library object can be: "Bad library file (PATH): "
// and why.
std::string bad_library_text(const std::string& path, const std::string& what);
// Why: "longer than MOST bytes".
std::string library_too_long(long most);
inline constexpr const char* kListOffsetOutside = "the list offset lies outside the file";
inline constexpr const char* kListRunsOut = "the substitution list runs past the end of the file";
inline constexpr const char* kTargetOutside = "a target offset lies outside the object";

}  // namespace vek
#endif  // VEK_COMMON_FAULT_TEXTS_H_
