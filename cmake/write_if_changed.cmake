# write_if_changed(<file> <content>): writes the file only when its content
# changes, so that a generated source kept the same recompiles nothing.
function(write_if_changed file content)
    if(EXISTS ${file})
        file(READ ${file} old)
    endif()
    if(NOT "${old}" STREQUAL "${content}")
        file(WRITE ${file} "${content}")
    endif()
endfunction()
