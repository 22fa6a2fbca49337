// The settings commands: each changes only the settings named for it, from
// the argument items that the command table (command_table.cc) lists.
#ifndef VEK_RUN_SETTINGS_COMMANDS_H_
#define VEK_RUN_SETTINGS_COMMANDS_H_

#include "run/command_table.h"

namespace vek::setting {

void outdir(Run& run, const Arguments& arguments);
void indir(Run& run, const Arguments& arguments);
void libdir(Run& run, const Arguments& arguments);
void output(Run& run, const Arguments& arguments);
// Also the report's name: `report_name` of the base name.
void input(Run& run, const Arguments& arguments);
// The centre of the loaded source.
void center(Run& run, const Arguments& arguments);
void north(Run& run, const Arguments& arguments);
void east(Run& run, const Arguments& arguments);
// Moves the centre by a bearing and a distance.
void relative(Run& run, const Arguments& arguments);
void alt(Run& run, const Arguments& arguments);
void object_type(Run& run, const Arguments& arguments);
void diagnose(Run& run, const Arguments& arguments);
// One custom value, when the index lies in 1..10 and the value was taken.
void custom(Run& run, const Arguments& arguments);
void mapcheck(Run& run, const Arguments& arguments);
// One entry of each colour map and the day colour; a colour outside 0..15
// is "Subscript out of range".
void map(Run& run, const Arguments& arguments);
void find(Run& run, const Arguments& arguments);
void color(Run& run, const Arguments& arguments);
void dots(Run& run, const Arguments& arguments);
void scale(Run& run, const Arguments& arguments);
void x(Run& run, const Arguments& arguments);
void y(Run& run, const Arguments& arguments);
void z(Run& run, const Arguments& arguments);
void ground(Run& run, const Arguments& arguments);
void fsnorth(Run& run, const Arguments& arguments);
void heading(Run& run, const Arguments& arguments);
void pitch(Run& run, const Arguments& arguments);
void bank(Run& run, const Arguments& arguments);
void size(Run& run, const Arguments& arguments);
void rwyne(Run& run, const Arguments& arguments);
void rwyse(Run& run, const Arguments& arguments);
void rwynw(Run& run, const Arguments& arguments);
void rwysw(Run& run, const Arguments& arguments);
// A message, or one blank when the text is empty; "id" alike.
void msg1(Run& run, const Arguments& arguments);
void msg2(Run& run, const Arguments& arguments);
void msg3(Run& run, const Arguments& arguments);
void id(Run& run, const Arguments& arguments);
void freq(Run& run, const Arguments& arguments);

}  // namespace vek::setting
#endif  // VEK_RUN_SETTINGS_COMMANDS_H_
