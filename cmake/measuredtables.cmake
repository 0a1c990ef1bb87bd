# Builds the program's tables of measured nuclear data from the project's CSV
# copies (data/single-particle-levels.csv, data/charge-radii.csv): run as
#   cmake -DLEVELS=... -DRADII=... -DOUTPUT=... -P measuredtables.cmake
# The rows go into the header as they stand in the files; the comment lines
# (the sources) go in as text, and the constants of the conversion between
# charge and point-proton radius are read from the radii file's comment, so
# that no number is typed twice. Any row that does not fit stops the build.

cmake_minimum_required(VERSION 3.22)

# Lines of a text file as a CMake list; ';' '[' ']' survive as placeholders.
function(read_lines file out)
  file(READ "${file}" content)
  string(REPLACE "\r" "" content "${content}")
  string(REPLACE ";" "@SEMI@" content "${content}")
  string(REPLACE "[" "@LB@" content "${content}")
  string(REPLACE "]" "@RB@" content "${content}")
  string(REPLACE "\n" ";" content "${content}")
  set(${out} "${content}" PARENT_SCOPE)
endfunction()

function(restore text out)
  string(REPLACE "@SEMI@" ";" text "${text}")
  string(REPLACE "@LB@" "[" text "${text}")
  string(REPLACE "@RB@" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(c_string text out)
  restore("${text}" text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(number_re "^-?[0-9]+(\\.[0-9]+)?$")
set(integer_re "^[0-9]+$")
set(token_re "^[A-Za-z0-9/+-]+$")

# Reads one CSV: the comment text, and the rows checked against the column
# kinds (i integer, d number, s token) after the expected header.
function(read_table file header kinds comments_out rows_out)
  read_lines("${file}" lines)
  set(comments "")
  set(rows "")
  set(seen_header FALSE)
  list(LENGTH kinds ncols)
  set(lineno 0)
  foreach(line IN LISTS lines)
    math(EXPR lineno "${lineno} + 1")
    if(line STREQUAL "")
      continue()
    endif()
    if(line MATCHES "^#")
      string(REGEX REPLACE "^# ?" "" text "${line}")
      string(APPEND comments "${text}\n")
      continue()
    endif()
    if(NOT seen_header)
      if(NOT line STREQUAL "${header}")
        message(FATAL_ERROR "${file}:${lineno}: expected the header '${header}', found '${line}'")
      endif()
      set(seen_header TRUE)
      continue()
    endif()
    string(REPLACE "," ";" fields "${line}")
    list(LENGTH fields n)
    if(NOT n EQUAL ncols)
      message(FATAL_ERROR "${file}:${lineno}: ${n} fields, expected ${ncols}")
    endif()
    set(row "")
    foreach(i RANGE 1 ${ncols})
      math(EXPR k "${i} - 1")
      list(GET fields ${k} field)
      list(GET kinds ${k} kind)
      if(kind STREQUAL "i" AND NOT field MATCHES "${integer_re}")
        message(FATAL_ERROR "${file}:${lineno}: '${field}' is not a whole number")
      elseif(kind STREQUAL "d" AND NOT field MATCHES "${number_re}")
        message(FATAL_ERROR "${file}:${lineno}: '${field}' is not a number")
      elseif(kind STREQUAL "s" AND NOT field MATCHES "${token_re}")
        message(FATAL_ERROR "${file}:${lineno}: unexpected text '${field}'")
      endif()
      if(kind STREQUAL "s")
        set(field "\"${field}\"")
      endif()
      if(i GREATER 1)
        string(APPEND row ", ")
      endif()
      string(APPEND row "${field}")
    endforeach()
    string(APPEND rows "    {${row}},\n")
  endforeach()
  if(NOT seen_header)
    message(FATAL_ERROR "${file}: no header row")
  endif()
  set(${comments_out} "${comments}" PARENT_SCOPE)
  set(${rows_out} "${rows}" PARENT_SCOPE)
endfunction()

read_table("${LEVELS}" "Z,N,nucleus,kind,level,E_MeV,type" "i;i;s;s;s;d;s" level_comments level_rows)
read_table("${RADII}" "Z,N,A,nucleus,r_ch_fm,uncertainty_fm" "i;i;i;s;d;d" radius_comments radius_rows)

# r_p^2 = r_ch^2 - R_p^2 - (N/Z) R_n^2 - 0.033 fm^2,  R_p = 0.8775 fm,  R_n^2 = -0.1149 fm^2
set(num "(-?[0-9]+\\.[0-9]+)")
if(NOT radius_comments MATCHES "- ${num} fm\\^2,")
  message(FATAL_ERROR "${RADII}: the Darwin-Foldy term of the conversion is missing from the comment")
endif()
set(darwin_foldy "${CMAKE_MATCH_1}")
if(NOT radius_comments MATCHES "R_p = ${num} fm")
  message(FATAL_ERROR "${RADII}: the proton charge radius R_p is missing from the comment")
endif()
set(proton_radius "${CMAKE_MATCH_1}")
if(NOT radius_comments MATCHES "R_n\\^2 = ${num} fm\\^2")
  message(FATAL_ERROR "${RADII}: the neutron mean square charge radius R_n^2 is missing from the comment")
endif()
set(neutron_radius2 "${CMAKE_MATCH_1}")

c_string("${level_comments}" level_source)
c_string("${radius_comments}" radius_source)
string(REPLACE "\n" "\\n" level_source "${level_source}")
string(REPLACE "\n" "\\n" radius_source "${radius_source}")
restore("${level_rows}" level_rows)
restore("${radius_rows}" radius_rows)

set(text "// Generated at build time from data/single-particle-levels.csv and
// data/charge-radii.csv by cmake/measuredtables.cmake: edit the CSV files.
#pragma once

namespace kerno::measured {

/** One row of data/single-particle-levels.csv. */
struct LevelRow {
    int Z;
    int N;
    const char* nucleus;
    const char* kind;  ///< proton, neutron
    const char* level; ///< n l j, n counted within (l, j): 1s1/2, 1p3/2, ...
    double E;          ///< MeV
    const char* type;  ///< particle, hole, systematics
};

/** One row of data/charge-radii.csv. */
struct RadiusRow {
    int Z;
    int N;
    int A;
    const char* nucleus;
    double rCharge;     ///< rms charge radius, fm
    double uncertainty; ///< fm
};

inline constexpr LevelRow kLevelRows[] = {
${level_rows}};

inline constexpr RadiusRow kRadiusRows[] = {
${radius_rows}};

/** The comment lines of each file: what the numbers are and where they come from. */
inline constexpr const char* kLevelNotes = ${level_source};
inline constexpr const char* kRadiusNotes = ${radius_source};

/** r_ch^2 = r_p^2 + R_p^2 + (N/Z) R_n^2 + Darwin-Foldy term (fm, fm^2). */
inline constexpr double kProtonChargeRadius = ${proton_radius};
inline constexpr double kNeutronChargeRadius2 = ${neutron_radius2};
inline constexpr double kDarwinFoldy = ${darwin_foldy};

} // namespace kerno::measured
")

# Written only when it changed, so that an unchanged table rebuilds nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
