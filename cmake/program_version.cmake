# Writes program_version.cpp: the project's version and, when the source is a
# git checkout, the commit it was built from. Run at every build (cmake -P) so
# the commit is never stale; the file is rewritten only when it changes, so
# a build with the same text recompiles nothing.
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
string(CONCAT content "// Generated at build time by cmake/program_version.cmake.\n"
       "#include \"program_version.hpp\"\n\n"
       "const char* lrp::programVersionText() { return \"${text}\"; }\n")
include(${CMAKE_CURRENT_LIST_DIR}/write_if_changed.cmake)
write_if_changed(${OUTPUT} "${content}")
