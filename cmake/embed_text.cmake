# Writes OUTPUT, a C++ source that defines the string_view NAME (in
# namespace vek) as the text of the files INPUTS (paths joined by "|"),
# one after the other: how the map page's script and style go into the
# program. Run as `cmake -DINPUTS=.. -DOUTPUT=.. -DNAME=.. -P`.
string(REPLACE "|" ";" inputs "${INPUTS}")
set(text "")
set(leaves "")
foreach(input IN LISTS inputs)
  file(READ "${input}" part)
  string(APPEND text "${part}")
  get_filename_component(leaf "${input}" NAME)
  string(APPEND leaves " src/map/${leaf}")
endforeach()
string(FIND "${text}" ")vekembed\"" clash)
string(TOLOWER "${text}" lower)
string(FIND "${lower}" "</script" closes)
string(FIND "${lower}" "</style" closes_style)
if(NOT clash EQUAL -1 OR NOT closes EQUAL -1 OR NOT closes_style EQUAL -1)
  message(FATAL_ERROR "${INPUTS} holds a text that would end it early in the page or the source")
endif()
file(WRITE "${OUTPUT}"
  "// Made by the build from${leaves}: do not edit.\n"
  "#include \"map/page_assets.h\"\n\n"
  "namespace vek {\n"
  "const std::string_view ${NAME} = R\"vekembed(${text})vekembed\";\n"
  "}  // namespace vek\n")
