# Writes a page folder's service worker once every file it keeps is in place:
#   cmake -DFOLDER=folder "-DFILES=index.html;..." -DPAGE=index.html -P serviceworker.cmake
# The worker names each file with the start of its SHA-256, and its version is a digest of them
# all, so the same files give the same worker byte for byte and any changed file gives another.
# Comments and indentation stay out of it: every visit's first load fetches it.
set(digests "")
set(all "")
foreach(file IN LISTS FILES)
    file(SHA256 ${FOLDER}/${file} digest)
    string(APPEND all "${digest} ${file}\n")
    string(SUBSTRING ${digest} 0 16 digest)
    string(APPEND digests "\n'${file}': '${digest}',")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${CMAKE_CURRENT_LIST_DIR}/serviceworker.js.in worker)
string(REGEX REPLACE "(^|\n) *//[^\n]*" "" worker "${worker}")
string(REGEX REPLACE "\n[ \n]+" "\n" worker "${worker}")
string(STRIP "${worker}" worker)
string(CONFIGURE "${worker}\n" worker @ONLY)
# Written even when its bytes stay the same, so that the build sees it newer than the files it
# names and does not write it again at every build. terser then shortens its names, a quarter of
# it on every first visit; it keeps the quotes single, as the file table is written.
file(WRITE ${FOLDER}/serviceworker.js "${worker}")
find_program(TERSER terser)
if(NOT TERSER)
    message(FATAL_ERROR "terser is missing: sudo apt-get install terser")
endif()
execute_process(COMMAND ${TERSER} ${FOLDER}/serviceworker.js --compress passes=2,ecma=2020 --mangle --toplevel
        --format quote_style=1 --output ${FOLDER}/serviceworker.js
    COMMAND_ERROR_IS_FATAL ANY)
