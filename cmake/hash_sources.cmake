# Writes a header with one number that changes whenever any of the files changes:
#   cmake -DOUT=header -DNAME=constant -DFILES="a;b;..." -P cmake/hash_sources.cmake
# The header is rewritten only when the number changes, so nothing rebuilds for nothing.
set(all "")
foreach(f IN LISTS FILES)
  file(SHA256 "${f}" h)
  get_filename_component(n "${f}" NAME)
  string(APPEND all "${n}:${h};")
endforeach()
string(SHA256 total "${all}")
string(SUBSTRING "${total}" 0 16 short)
set(text "// Written by cmake/hash_sources.cmake: a hash of the sources listed in the build.\n#pragma once\n#include <cstdint>\ninline constexpr std::uint64_t ${NAME} = 0x${short}ull;\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
