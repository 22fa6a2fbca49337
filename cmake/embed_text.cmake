# Writes OUTPUT, a C++ source that defines the string_view NAME (in
# namespace vek) as the text of INPUT: how the map page's script and style
# go into the program. Run as `cmake -DINPUT=.. -DOUTPUT=.. -DNAME=.. -P`.
file(READ "${INPUT}" text)
string(FIND "${text}" ")vekembed\"" clash)
string(TOLOWER "${text}" lower)
string(FIND "${lower}" "</script" closes)
string(FIND "${lower}" "</style" closes_style)
if(NOT clash EQUAL -1 OR NOT closes EQUAL -1 OR NOT closes_style EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds a text that would end it early in the page or the source")
endif()
get_filename_component(leaf "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
  "// Made by the build from src/map/${leaf}: do not edit.\n"
  "#include \"map/page_assets.h\"\n\n"
  "namespace vek {\n"
  "extern const std::string_view ${NAME};\n"
  "const std::string_view ${NAME} = R\"vekembed(${text})vekembed\";\n"
  "}  // namespace vek\n")
