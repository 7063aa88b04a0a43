# lrpcity_library(<name> SOURCES <files...> [DEPS <targets...>] [QT <components...>])
#
# Declares the static library built from one folder of src/ (the folder of the
# CMakeLists.txt that calls it). Its headers are reached as "<folder>/x.hpp"
# through an include folder of its own under the build tree, which holds only
# a link to this folder: a library sees its own headers and those of the
# libraries named in DEPS (and theirs), never a layer above it.
function(lrpcity_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        message(FATAL_ERROR "lrpcity_library(${name}): no SOURCES")
    endif()
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(include_dir ${PROJECT_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${include_dir})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_dir}/${folder} SYMBOLIC)

    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${include_dir})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES LRPCITY_FOLDER ${folder})
endfunction()
