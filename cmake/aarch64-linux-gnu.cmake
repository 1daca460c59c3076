# Cross build for 64-bit ARM (the phones' processor) on a Debian machine with multiarch:
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
# Needs g++-aarch64-linux-gnu, the :arm64 development packages and qemu-user (scripts/arm64.sh
# installs them). Test programs run under qemu-aarch64, so ctest and test discovery work here.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Multiarch keeps the ARM64 libraries in /usr/lib/aarch64-linux-gnu beside the machine's own, and
# the compiler already searches /usr/include/aarch64-linux-gnu before /usr/include; no sysroot.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for ARM64")

find_program(VM_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VM_QEMU_AARCH64})

# Debian's libsdl2-mixer-dev:arm64 cannot be installed beside the machine's own libsdl2-mixer-dev
# (its music decoders pull in development packages that conflict), but the ARM64 runtime library
# can. SDL_mixer's header is the same on every processor, so when only the runtime is there, a
# pkg-config file of our own joins the machine's header to the ARM64 library.
# Test compiles read this file again in folders of their own: leave the variable to the build's.
set(_vm_arm64_lib /usr/lib/aarch64-linux-gnu)
get_property(_vm_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT _vm_in_try_compile
   AND NOT EXISTS ${_vm_arm64_lib}/pkgconfig/SDL2_mixer.pc
   AND EXISTS ${_vm_arm64_lib}/libSDL2_mixer-2.0.so.0
   AND EXISTS /usr/include/SDL2/SDL_mixer.h)
  set(_vm_mixer ${CMAKE_BINARY_DIR}/arm64-sdl2-mixer)
  file(STRINGS /usr/include/SDL2/SDL_mixer.h _vm_mixer_version_lines
       REGEX "#define SDL_MIXER_(MAJOR_VERSION|MINOR_VERSION|PATCHLEVEL) +[0-9]+")
  string(REGEX REPLACE "[^0-9\n;]*([0-9]+)" "\\1" _vm_mixer_version "${_vm_mixer_version_lines}")
  string(REPLACE ";" "." _vm_mixer_version "${_vm_mixer_version}")
  file(MAKE_DIRECTORY ${_vm_mixer}/lib ${_vm_mixer}/pkgconfig)
  file(CREATE_LINK ${_vm_arm64_lib}/libSDL2_mixer-2.0.so.0 ${_vm_mixer}/lib/libSDL2_mixer.so SYMBOLIC)
  file(WRITE ${_vm_mixer}/pkgconfig/SDL2_mixer.pc
"# Written by cmake/aarch64-linux-gnu.cmake: the machine's SDL_mixer header, the ARM64 library.
libdir=${_vm_mixer}/lib
includedir=/usr/include

Name: SDL2_mixer
Description: mixer library for Simple DirectMedia Layer (ARM64 runtime only)
Version: ${_vm_mixer_version}
Requires: sdl2 >= 2.0.9
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
")
  set(ENV{PKG_CONFIG_PATH} ${_vm_mixer}/pkgconfig)
endif()
