# Writes program_version.hpp: the project's version and, when the source is a
# git checkout, the commit it was built from. Run at every build (cmake -P) so
# the commit is never stale; the header is rewritten only when it changes.
if(NOT DEFINED SOURCE_DIR OR NOT DEFINED OUTPUT OR NOT DEFINED VERSION)
    message(FATAL_ERROR "program_version.cmake needs SOURCE_DIR, OUTPUT and VERSION")
endif()
set(text "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND commit)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain
                                --untracked-files=no
                        OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(changes)
            set(commit "${commit}-modified")
        endif()
        set(text "${VERSION} (git ${commit})")
    endif()
endif()
set(content "#pragma once\n// Generated at build time by cmake/program_version.cmake.\n"
            "#define LRPCITY_VERSION_TEXT \"${text}\"\n")
string(JOIN "" content ${content})
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
endif()
if(NOT "${old}" STREQUAL "${content}")
    file(WRITE ${OUTPUT} "${content}")
endif()
