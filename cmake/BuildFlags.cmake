# The compiler and linker flags of the project's own code, on one INTERFACE
# target that each of the project's targets links: warnings, warnings as
# errors, the sanitizers and, in shipped builds, Debian's hardening. Qt and
# the system's libraries are not built here and are never given them.
# veltrane_warnings alone is for the one piece of code that must not carry a
# sanitizer runtime: a library preloaded into sanitized test programs.
add_library(veltrane_warnings INTERFACE)
add_library(veltrane_build_flags INTERFACE)
target_link_libraries(veltrane_build_flags INTERFACE veltrane_warnings)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(veltrane_warnings INTERFACE -Wall -Wextra -Wpedantic
                         $<$<BOOL:${VELTRANE_WERROR}>:-Werror>)
  if(VELTRANE_SANITIZE)
    target_compile_options(veltrane_build_flags INTERFACE
      -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(veltrane_build_flags INTERFACE -fsanitize=address,undefined)
  endif()
elseif(MSVC)
  target_compile_options(veltrane_warnings INTERFACE /W4 $<$<BOOL:${VELTRANE_WERROR}>:/WX>)
  if(VELTRANE_SANITIZE)
    message(FATAL_ERROR "VELTRANE_SANITIZE needs GCC or Clang")
  endif()
endif()

# The hardening Debian builds its packages with: what dpkg-buildflags gives on Debian 12 with
# hardening=+all, and the stack clash probes later dpkg versions add. Fortified libc calls,
# stack protector, format checks, and relocations resolved at start and then read-only.
# gcc on Debian already builds position-independent executables.
#
# Only for the optimised build types, the ones that are shipped: _FORTIFY_SOURCE needs
# optimisation (glibc warns and does nothing at -O0). Never with the sanitizers, whose own
# checks of the same calls and of the stack the fortified functions would get around.
# The packaged binary comes from build/, which is RelWithDebInfo, so it is hardened.
set(veltrane_hardened
    "$<AND:$<CONFIG:Release,RelWithDebInfo,MinSizeRel>,$<NOT:$<BOOL:${VELTRANE_SANITIZE}>>>")
target_compile_options(veltrane_build_flags INTERFACE
  "$<${veltrane_hardened}:-D_FORTIFY_SOURCE=2>"
  "$<${veltrane_hardened}:-fstack-protector-strong>"
  "$<${veltrane_hardened}:-fstack-clash-protection>"
  "$<${veltrane_hardened}:-Wformat>"
  "$<${veltrane_hardened}:-Werror=format-security>")
target_link_options(veltrane_build_flags INTERFACE "$<${veltrane_hardened}:LINKER:-z,relro,-z,now>")
