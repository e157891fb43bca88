# Read by cpack before it builds a package. CPack takes the time of every file in the package
# from SOURCE_DATE_EPOCH when it is set, so a package built twice from the same commit comes
# out byte for byte the same. When the builder has not set it (or set it empty), it is the
# time of the last commit, or in a tree without git that of the newest changelog entry, which
# is what Debian's own package builds use.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  execute_process(
    COMMAND git -C "${CPACK_VELTRANE_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_failed ERROR_QUIET)
  if(git_failed OR NOT epoch MATCHES "^[0-9]+$")
    execute_process(
      COMMAND dpkg-parsechangelog -l "${CPACK_VELTRANE_SOURCE_DIR}/packaging/changelog"
              -STimestamp
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE parse_failed ERROR_QUIET)
  endif()
  if(epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  endif()
endif()
