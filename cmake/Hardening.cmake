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

add_compile_options(
  "$<${veltrane_hardened}:-D_FORTIFY_SOURCE=2>"
  "$<${veltrane_hardened}:-fstack-protector-strong>"
  "$<${veltrane_hardened}:-fstack-clash-protection>"
  "$<${veltrane_hardened}:-Wformat>"
  "$<${veltrane_hardened}:-Werror=format-security>")
add_link_options("$<${veltrane_hardened}:LINKER:-z,relro,-z,now>")
