# Run by `cmake --install build --component python` once the package is in
# place: writes the metadata pip writes for an installed package
# (lrpcity-VERSION.dist-info), so that importlib.metadata.version("lrpcity"),
# `pip show lrpcity` and `pip uninstall lrpcity` know it. RECORD lists every
# file of the package as installed now, the files other parts of the build
# add included. Expects LRPCITY_SITE (the folder holding lrpcity/) and
# LRPCITY_VERSION.
set(site "$ENV{DESTDIR}${LRPCITY_SITE}")
set(info_name "lrpcity-${LRPCITY_VERSION}.dist-info")
set(info "${site}/${info_name}")
# Another version's metadata would name the package twice.
file(GLOB stale LIST_DIRECTORIES true "${site}/lrpcity-*.dist-info")
if(stale)
    file(REMOVE_RECURSE ${stale})
endif()
file(MAKE_DIRECTORY "${info}")
file(WRITE "${info}/METADATA"
"Metadata-Version: 2.1
Name: lrpcity
Version: ${LRPCITY_VERSION}
Summary: Synthetic square-block city instances for location-routing research: generator, checker, solver
License: MIT
Requires-Python: >=3.9
")
file(WRITE "${info}/INSTALLER" "cmake\n")
file(WRITE "${info}/top_level.txt" "lrpcity\n")
file(GLOB_RECURSE installed RELATIVE "${site}" "${site}/lrpcity/*")
list(FILTER installed EXCLUDE REGEX "__pycache__")
list(SORT installed)
set(record "")
foreach(file IN LISTS installed)
    file(SIZE "${site}/${file}" size)
    # RECORD's hashes are urlsafe base64; CMake spells hex only, and pip
    # needs no hash to uninstall, so the hash column stays empty.
    string(APPEND record "${file},,${size}\n")
endforeach()
foreach(file METADATA INSTALLER top_level.txt)
    string(APPEND record "${info_name}/${file},,\n")
endforeach()
string(APPEND record "${info_name}/RECORD,,\n")
file(WRITE "${info}/RECORD" "${record}")
message(STATUS "Installing: ${info} (${LRPCITY_VERSION}, RECORD of the package's files)")
