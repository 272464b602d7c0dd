# Settings of the build, read into one generated header (build_settings.h).
# A data file can be read only with the passphrase and start vector it was written with.
set(OLVIN_DATA_PASSPHRASE "Olvin, the dictionary with a personality"
    CACHE STRING "Passphrase from which every data-file key is derived")
set(OLVIN_START_VECTOR_BASE "4F6C76696E313038"
    CACHE STRING "Block enciphered under the key to give the start vector: 16 hex digits, first byte first")
set(OLVIN_PAUSE_STEP_NS "0.25"
    CACHE STRING "Duration of one typewriter pause step in nanoseconds (may be fractional)")

if(NOT OLVIN_START_VECTOR_BASE MATCHES "^[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]$")
  message(FATAL_ERROR "OLVIN_START_VECTOR_BASE must be exactly 16 hex digits")
endif()
if(NOT OLVIN_PAUSE_STEP_NS MATCHES "^[0-9]+(\\.[0-9]+)?$")
  message(FATAL_ERROR "OLVIN_PAUSE_STEP_NS must be a non-negative number")
endif()

# The passphrase becomes a C++ string literal: escape backslashes and quotes.
string(REPLACE "\\" "\\\\" OLVIN_PASSPHRASE_ESCAPED "${OLVIN_DATA_PASSPHRASE}")
string(REPLACE "\"" "\\\"" OLVIN_PASSPHRASE_ESCAPED "${OLVIN_PASSPHRASE_ESCAPED}")
set(OLVIN_START_VECTOR_BYTES "")
foreach(i RANGE 0 14 2)
  string(SUBSTRING "${OLVIN_START_VECTOR_BASE}" ${i} 2 byte)
  list(APPEND OLVIN_START_VECTOR_BYTES "0x${byte}")
endforeach()
list(JOIN OLVIN_START_VECTOR_BYTES ", " OLVIN_START_VECTOR_BYTES)

configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
add_library(olvin_settings INTERFACE)
target_include_directories(olvin_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
