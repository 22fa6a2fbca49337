# Makes the command reference of doc/commands.txt (its format is described
# at the top of that file) into two files: MAN, the manual MAN_IN with its
# version filled in and the line "@COMMANDS@" replaced by the COMMANDS
# section, and SOURCE, a C++ source of the table that run/command_reference
# reads. Run as `cmake -DREFERENCE=.. -DMAN_IN=.. -DMAN=.. -DSOURCE=..
# -DVERSION=.. -P`.
cmake_minimum_required(VERSION 3.20)

# CMake splits lists at ";" and keeps "[" "]" together: the three stand in
# for themselves as control characters until the texts are written.
string(ASCII 1 kSemicolon)
string(ASCII 2 kOpen)
string(ASCII 3 kClose)

function(fail line message)
  message(FATAL_ERROR "${REFERENCE}:${line}: ${message}")
endfunction()

# The roff form of a line of text.
function(to_roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "`([^`]*)`" "\\\\fB\\1\\\\fR" text "${text}")
  string(REGEX REPLACE "_([^_]*)_" "\\\\fI\\1\\\\fR" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The plain form of a line of text.
function(to_plain text out)
  string(REGEX REPLACE "`([^`]*)`" "\\1" text "${text}")
  string(REGEX REPLACE "_([^_]*)_" "\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${REFERENCE}" input)
string(FIND "${input}" ")vekdoc" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${REFERENCE} holds a text that would end a string of the source early")
endif()
string(REPLACE ";" "${kSemicolon}" input "${input}")
string(REPLACE "[" "${kOpen}" input "${input}")
string(REPLACE "]" "${kClose}" input "${input}")
string(REPLACE "\n" ";" lines "${input}")
list(APPEND lines "")

set(roff "")          # the COMMANDS section
set(rows "")          # the entries of the C++ table, one per word
set(groups "")        # the groups of the C++ table
set(group_count 0)
set(state none)       # intro, entry, note
set(paragraph "")     # the plain text of the paragraph being read
set(text "")          # the plain paragraphs of the entry or note
set(words "")
set(args "")
set(summary "")
set(number 0)
set(new_paragraph OFF)

# Ends the paragraph being read: its plain text joins `text`.
macro(end_paragraph)
  if(NOT paragraph STREQUAL "")
    if(NOT text STREQUAL "")
      string(APPEND text "\n\n")
    endif()
    string(APPEND text "${paragraph}")
    set(paragraph "")
  endif()
  set(new_paragraph ON)
endmacro()

# Ends the entry or note being read.
macro(end_part)
  end_paragraph()
  if(state STREQUAL "entry")
    if(text STREQUAL "")
      fail(${number} "the entry of ${words} has no text")
    endif()
    set(synopsis_args "")
    if(NOT args STREQUAL "")
      set(synopsis_args " ${args}")
    endif()
    foreach(word IN LISTS words)
      string(APPEND rows "    {{\"${word}\", \"${word}${synopsis_args}\",\n"
                         "      R\"vekdoc(${summary})vekdoc\",\n"
                         "      R\"vekdoc(${text})vekdoc\"}, ${group_count} - 1},\n")
    endforeach()
  elseif(state STREQUAL "note")
    string(APPEND groups "    R\"vekdoc(${text})vekdoc\",\n")
    set(noted ON)
  endif()
  set(text "")
endmacro()

# Ends the group being read: a group without a note gets an empty one.
macro(end_group)
  if(group_count GREATER 0 AND NOT noted)
    string(APPEND groups "    \"\",\n")
  endif()
  set(noted OFF)
endmacro()

set(noted OFF)
set(titles "")
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "^#")
    continue()
  endif()
  if(line MATCHES "^\\.([a-z]+) ?(.*)$")
    set(directive "${CMAKE_MATCH_1}")
    set(operands "${CMAKE_MATCH_2}")
    if(directive STREQUAL "args")
      if(NOT state STREQUAL "entry" OR NOT text STREQUAL "" OR NOT paragraph STREQUAL "")
        fail(${number} ".args belongs right after .entry")
      endif()
      set(args "${operands}")
      string(APPEND roff " \\fI${operands}\\fR")
      continue()
    endif()
    end_part()
    if(directive STREQUAL "intro")
      set(state intro)
    elseif(directive STREQUAL "group")
      end_group()
      math(EXPR group_count "${group_count} + 1")
      string(APPEND titles "    \"${operands}\",\n")
      string(APPEND roff "\n.SS ${operands}")
      set(state none)
    elseif(directive STREQUAL "entry")
      if(group_count EQUAL 0)
        fail(${number} "an entry outside a group")
      endif()
      string(REPLACE " " ";" words "${operands}")
      set(args "")
      set(summary "")
      set(tag "")
      foreach(word IN LISTS words)
        if(NOT tag STREQUAL "")
          string(APPEND tag ", ")
        endif()
        string(APPEND tag "\\fB${word}\\fR")
      endforeach()
      string(APPEND roff "\n.TP\n${tag}")
      set(state entry)
    elseif(directive STREQUAL "note")
      set(state note)
    else()
      fail(${number} "unknown directive .${directive}")
    endif()
    set(new_paragraph OFF)
    set(first ON)
    continue()
  endif()
  if(line STREQUAL "")
    end_paragraph()
    continue()
  endif()
  if(state STREQUAL "none")
    fail(${number} "text outside an entry, a note or the intro")
  endif()
  to_plain("${line}" plain)
  if(state STREQUAL "entry" AND summary STREQUAL "")
    if(NOT plain MATCHES "\\.$")
      fail(${number} "the summary of ${words} is no sentence ending with a full stop")
    endif()
    set(summary "${plain}")
  endif()
  to_roff("${line}" roff_line)
  if(new_paragraph)
    if(state STREQUAL "entry")
      string(APPEND roff "\n.IP")
    else()
      string(APPEND roff "\n.PP")
    endif()
    set(new_paragraph OFF)
  elseif(first AND state STREQUAL "note")
    string(APPEND roff "\n.PP")
  endif()
  set(first OFF)
  string(APPEND roff "\n${roff_line}")
  if(paragraph STREQUAL "")
    set(paragraph "${plain}")
  else()
    string(APPEND paragraph " ${plain}")
  endif()
endforeach()
end_part()
end_group()

foreach(var roff rows groups titles)
  string(REPLACE "${kSemicolon}" ";" ${var} "${${var}}")
  string(REPLACE "${kOpen}" "[" ${var} "${${var}}")
  string(REPLACE "${kClose}" "]" ${var} "${${var}}")
endforeach()

file(READ "${MAN_IN}" manual)
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" manual "${manual}")
string(FIND "${manual}" "\n@COMMANDS@\n" marker)
if(marker EQUAL -1)
  message(FATAL_ERROR "${MAN_IN} has no line @COMMANDS@")
endif()
string(STRIP "${roff}" roff)
string(REPLACE "\n@COMMANDS@\n" "\n${roff}\n" manual "${manual}")
file(WRITE "${MAN}" "${manual}")

file(WRITE "${SOURCE}"
  "// Made by the build from doc/commands.txt: do not edit.\n"
  "#include \"run/command_reference_table.h\"\n\n"
  "namespace vek {\n\n"
  "const std::string_view kReferenceGroupTitles[] = {\n${titles}};\n\n"
  "const std::string_view kReferenceGroupNotes[] = {\n${groups}};\n\n"
  "const ReferenceRow kReferenceRows[] = {\n${rows}};\n\n"
  "const std::span<const ReferenceRow> kReference = kReferenceRows;\n"
  "const std::span<const std::string_view> kReferenceTitles = kReferenceGroupTitles;\n"
  "const std::span<const std::string_view> kReferenceNotes = kReferenceGroupNotes;\n\n"
  "}  // namespace vek\n")
