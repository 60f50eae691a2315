# Writes the C++ source of the built-in GW150914 series from the data files,
# so that programs and tests carry the numbers and never look for a file at
# run time. Run as a script:
#
#   cmake -DDATA_DIR=<data/gw150914> -DOUT=<file.cpp> -P gw150914_source.cmake
#
# Each data file has an optional "#" heading line, then one sample per line:
# time in seconds, blanks, strain (times 1e21 in the fig1 files). The numbers
# are copied as the text they are, so the compiler reads the very values the
# file holds.

# Name in the code and file of each series.
set(series
  ObservedH:fig1-observed-H.txt
  ObservedL:fig1-observed-L.txt
  WaveformH:fig1-waveform-H.txt
  WaveformL:fig1-waveform-L.txt
  NrWaveform:GW150914_4_NR_waveform.txt)
set(number "[-+]?[0-9]+(\\.[0-9]*)?([eE][-+]?[0-9]+)?")

set(body "")
set(getters "")
foreach(entry IN LISTS series)
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 file)
  file(STRINGS "${DATA_DIR}/${file}" lines)
  set(times "")
  set(strains "")
  set(count 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line MATCHES "^[ \t]*$")
      continue()
    endif()
    if(NOT line MATCHES "^[ \t]*(${number})[ \t]+(${number})[ \t]*$")
      message(FATAL_ERROR "${file}: not two numbers: '${line}'")
    endif()
    # The number pattern has two groups of its own: the second number is
    # group 4.
    string(APPEND times "    ${CMAKE_MATCH_1},\n")
    string(APPEND strains "    ${CMAKE_MATCH_4},\n")
    math(EXPR count "${count} + 1")
  endforeach()
  if(count LESS 2)
    message(FATAL_ERROR "${file}: fewer than two samples")
  endif()
  string(APPEND body
    "// ${file}: ${count} samples.\n"
    "constexpr double k${name}Time[] = {\n${times}};\n"
    "constexpr double k${name}Strain[] = {\n${strains}};\n\n")
  string(APPEND getters
    "Series ${name}() { return {k${name}Time, k${name}Strain}; }\n")
endforeach()

set(text
"// Generated from data/gw150914/*.txt by cmake/gw150914_source.cmake at build
// time; edit the data files, not this file.
#include \"wave/gw150914.h\"

namespace tessk::wave::gw150914 {

namespace {

${body}}  // namespace

${getters}
}  // namespace tessk::wave::gw150914
")
file(WRITE "${OUT}" "${text}")
