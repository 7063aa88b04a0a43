# Writes a C++ file defining `const char* lrp::<NAMESPACE>::<FUNCTION>()`,
# which returns the text of INPUT, so that a script kept as a file of its own
# (linted, diffed and edited as JavaScript) is still compiled into the
# program. Run at build time (cmake -P) whenever INPUT changes; the file is
# rewritten only when its text changes.
#   cmake -DINPUT=view_script.js -DOUTPUT=view_script.cpp -DNAMESPACE=html
#         -DFUNCTION=viewScript -DHEADER=html/view_assets.hpp -DPREFIX_NEWLINE=ON
#         -P embed_text.cmake
foreach(required INPUT OUTPUT NAMESPACE FUNCTION HEADER)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "embed_text.cmake needs ${required}")
    endif()
endforeach()
file(READ ${INPUT} text)
set(delimiter "lrpembed")
string(FIND "${text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${INPUT} holds )${delimiter}\", which would end the raw string")
endif()
# The page had the script after a line end of its own.
if(PREFIX_NEWLINE)
    set(text "\n${text}")
endif()
get_filename_component(input_name ${INPUT} NAME)
string(CONCAT content "// Generated at build time from ${input_name} by cmake/embed_text.cmake.\n"
       "#include \"${HEADER}\"\n\n"
       "const char* lrp::${NAMESPACE}::${FUNCTION}() {\n"
       "    return R\"${delimiter}(${text})${delimiter}\";\n}\n")
include(${CMAKE_CURRENT_LIST_DIR}/write_if_changed.cmake)
write_if_changed(${OUTPUT} "${content}")
