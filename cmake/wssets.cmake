# Turns the machine-readable block of data/woods-saxon-sets.md into a C++
# header with the source parameters of the published Woods-Saxon sets.
#   cmake -DINPUT=<the document> -DOUTPUT=<header> -P wssets.cmake
# A block that does not read as expected stops the build with the reason.

cmake_minimum_required(VERSION 3.22)
file(READ "${INPUT}" doc)
string(FIND "${doc}" "```kerno-sets\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${INPUT}: no ```kerno-sets block")
endif()
math(EXPR start "${start} + 14")
string(SUBSTRING "${doc}" ${start} -1 rest)
string(FIND "${rest}" "\n```" stop)
if(stop EQUAL -1)
  message(FATAL_ERROR "${INPUT}: the kerno-sets block is not closed")
endif()
string(SUBSTRING "${rest}" 0 ${stop} block)
if(block MATCHES ";")
  message(FATAL_ERROR "${INPUT}: the kerno-sets block may not hold a semicolon")
endif()
string(REPLACE "\n" ";" lines "${block}")

set(text_columns key name source depth so sodepth)
set(number_columns V0 iso r0p r0n a lp ln liso rsop rson)
set(choices_depth linear lane isospin)
set(choices_so ls lambda)
set(choices_sodepth kind bare)
set(number_regex "^-?[0-9]+(\\.[0-9]+)?$")

function(cxx_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

set(columns "")
set(rows "")
set(count 0)
set(hbarc "")
set(mass "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^([a-z]+) *= *(.+)$")
    set(name "${CMAKE_MATCH_1}")
    set(value "${CMAKE_MATCH_2}")
    if(NOT value MATCHES "${number_regex}")
      message(FATAL_ERROR "${INPUT}: ${name} is not a number: '${value}'")
    endif()
    if(name STREQUAL "hbarc" OR name STREQUAL "mass")
      set(${name} "${value}")
    else()
      message(FATAL_ERROR "${INPUT}: unknown constant '${name}'")
    endif()
    continue()
  endif()
  string(REPLACE "|" ";" cells "${line}")
  set(stripped "")
  foreach(cell IN LISTS cells)
    string(STRIP "${cell}" cell)
    list(APPEND stripped "${cell}")
  endforeach()
  if(NOT columns)
    set(columns ${stripped})
    foreach(required IN LISTS text_columns number_columns)
      if(NOT required IN_LIST columns)
        message(FATAL_ERROR "${INPUT}: the kerno-sets table has no column '${required}'")
      endif()
    endforeach()
    continue()
  endif()
  list(LENGTH columns ncol)
  list(LENGTH stripped ncell)
  if(NOT ncol EQUAL ncell)
    message(FATAL_ERROR "${INPUT}: ${ncell} cells where the header has ${ncol}: ${line}")
  endif()
  set(fields "")
  foreach(column IN LISTS text_columns number_columns)
    list(FIND columns ${column} index)
    list(GET stripped ${index} value)
    if(column IN_LIST number_columns)
      if(NOT value MATCHES "${number_regex}")
        message(FATAL_ERROR "${INPUT}: ${column} is not a number: '${value}' in ${line}")
      endif()
      string(APPEND fields "${value}, ")
    else()
      if(DEFINED choices_${column} AND NOT value IN_LIST choices_${column})
        message(FATAL_ERROR "${INPUT}: ${column} must be one of ${choices_${column}}: '${value}'")
      endif()
      if(value STREQUAL "")
        message(FATAL_ERROR "${INPUT}: empty ${column} in ${line}")
      endif()
      cxx_string(quoted "${value}")
      string(APPEND fields "${quoted}, ")
    endif()
  endforeach()
  string(APPEND rows "    {${fields}},\n")
  math(EXPR count "${count} + 1")
endforeach()
if(hbarc STREQUAL "" OR mass STREQUAL "")
  message(FATAL_ERROR "${INPUT}: the constants hbarc and mass are both needed")
endif()
if(count EQUAL 0)
  message(FATAL_ERROR "${INPUT}: the kerno-sets table has no set")
endif()

set(header "// Generated at build time from data/woods-saxon-sets.md: do not edit.
#pragma once

namespace kerno::wsdata {

// Constants of the lambda convention of the spin-orbit strength.
inline constexpr double HbarC = ${hbarc};   // MeV fm
inline constexpr double NucleonMass = ${mass}; // MeV

struct SourceSet {
    const char* key;
    const char* name;
    const char* source;
    const char* depth;   // linear | lane | isospin
    const char* so;      // ls | lambda
    const char* sodepth; // kind | bare
    double V0, iso, r0p, r0n, a;
    double lp, ln, liso, rsop, rson;
};

inline constexpr SourceSet kSourceSets[] = {
${rows}};

inline constexpr int kSourceSetCount = ${count};

} // namespace kerno::wsdata
")
# Written only when it changes, so that an unchanged table rebuilds nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL header)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${header}")
