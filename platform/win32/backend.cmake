# The Win32 back end, for Windows through MinGW-w64. What the build asks of a back end is listed
# and checked in cmake/backend.cmake, named the same here; platform_testmain, the window tests' main and
# their real input (SendInput), is in tests/CMakeLists.txt.

# Resource scripts: the forms, the icon and the manifest.
enable_language(RC)
# Windows programs run under Wine in a prefix of this build folder's own (cmake/wine.sh), made
# here on the first configuration, so that no test run or test discovery waits for it.
if(CMAKE_CROSSCOMPILING)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CROSSCOMPILING_EMULATOR};${PROJECT_BINARY_DIR}/wine")
    execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} cmd /c exit COMMAND_ERROR_IS_FATAL ANY)
endif()

# platform_find_toolkit(): the Win32 API comes with the compiler.
macro(platform_find_toolkit)
endmacro()

# platform_add_form(TARGET NAME FILE): builds FILE into every program that links TARGET as the
# RCDATA resource NAME, where TForm finds it. The resource script is a source of the programs, not
# of TARGET: a linker takes nothing from a static library that no code refers to.
function(platform_add_form target name file)
    get_filename_component(file ${file} ABSOLUTE)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/forms/${name}.rc)
    file(CONFIGURE OUTPUT ${script} CONTENT "@name@ RCDATA \"@file@\"\n" @ONLY)
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS ${file})
    target_sources(${target} INTERFACE ${script})
endfunction()

# desktop_entry_value(KEY VARIABLE): the value of KEY (Name, Name[ru]...) in app/'s desktop entry,
# which names and describes the program in each language, for a resource script's string.
function(desktop_entry_value key variable)
    set(entry ${PROJECT_SOURCE_DIR}/app/org.arraysum.arraysum.desktop)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${entry})
    file(STRINGS ${entry} lines ENCODING UTF-8)
    foreach(line IN LISTS lines)
        string(FIND "${line}" "${key}=" at)
        if(at EQUAL 0)
            string(LENGTH "${key}=" length)
            string(SUBSTRING "${line}" ${length} -1 value)
        endif()
    endforeach()
    if("${value}" STREQUAL "" OR "${value}" MATCHES "[\"\\]")
        message(FATAL_ERROR "${entry} has no ${key}, or one with a quote or a backslash")
    endif()
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# platform_add_program(), in app/: one arraysum.exe that runs wherever it is copied: a GUI program
# (entered through main() all the same), its icon MAINICON and its manifest built in.
function(platform_add_program)
    find_program(ICOTOOL icotool)
    if(NOT ICOTOOL)
        message(FATAL_ERROR "icoutils' icotool is missing: sudo apt-get install icoutils")
    endif()
    # The renderings of app/icons/ at the sizes Windows asks an icon for, each as small as it can
    # be: 16, 32 and 48 as the 16-colour bitmaps every Windows reads, 256 as the PNG that Windows
    # Vista and later read (3 KB in all, against 285 KB for 32-bit bitmaps). The Installer package
    # shows the same file.
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/mainicon.ico)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${ICOTOOL} --create --bit-depth=4 --output=${icon} icons/16.png icons/32.png icons/48.png --raw=icons/256.png
        DEPENDS icons/16.png icons/32.png icons/48.png icons/256.png
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        VERBATIM)
    # The manifest names the processor the program is built for, as Windows requires.
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
        set(manifest_architecture amd64)
        set(zip_architecture x64)
    else()
        set(manifest_architecture x86)
        set(zip_architecture x86)
    endif()
    # Built in without its comments and indentation, which are for the people who read the source
    # (a kilobyte of the program's).
    set(resources ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/app)
    file(READ ${resources}/arraysum.manifest manifest)
    string(REGEX REPLACE "<!--[^>]*-->" "" manifest "${manifest}")
    string(REGEX REPLACE ">[ \t\r\n]+" ">" manifest "${manifest}")
    string(REGEX REPLACE "[ \t\r\n]+" " " manifest "${manifest}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${resources}/arraysum.manifest)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/arraysum.exe.manifest CONTENT "${manifest}" @ONLY)
    # The version resource (version.rc.in): the project's version, the names the desktop entry
    # gives in English and Russian, the licence's copyright line and its holder.
    string(REPLACE "." "," version_numbers "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
    desktop_entry_value(Name name)
    desktop_entry_value(Name[ru] name_ru)
    desktop_entry_value(GenericName description)
    desktop_entry_value(GenericName[ru] description_ru)
    file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright REGEX "^Copyright \\(c\\) [0-9]+ [^\"\\]+$")
    if(NOT copyright MATCHES "^Copyright \\(c\\) ([0-9]+) (.+)$")
        message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\"")
    endif()
    set(copyright_year ${CMAKE_MATCH_1})
    set(company ${CMAKE_MATCH_2})
    set(program arraysum${CMAKE_EXECUTABLE_SUFFIX})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
    configure_file(${resources}/version.rc.in version.rc @ONLY)
    target_sources(arraysum PRIVATE ${resources}/arraysum.rc ${CMAKE_CURRENT_BINARY_DIR}/version.rc)
    set_source_files_properties(${resources}/arraysum.rc PROPERTIES
        INCLUDE_DIRECTORIES ${CMAKE_CURRENT_BINARY_DIR}
        OBJECT_DEPENDS "${icon};${CMAKE_CURRENT_BINARY_DIR}/arraysum.exe.manifest")
    set_target_properties(arraysum PROPERTIES WIN32_EXECUTABLE ON)

    # cmake --install gives the program and nothing else; the build also puts it into a zip, to
    # download.
    install(TARGETS arraysum RUNTIME DESTINATION .)
    set(zip ${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}-windows-${zip_architecture}.zip)
    add_custom_command(OUTPUT ${zip}
        COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip $<TARGET_FILE_NAME:arraysum>
        WORKING_DIRECTORY $<TARGET_FILE_DIR:arraysum>
        DEPENDS arraysum
        VERBATIM)
    add_custom_target(arraysum_zip ALL DEPENDS ${zip})
    # The same program as a Windows Installer package, made on demand (scripts/release.sh makes it;
    # it needs SOURCE_DATE_EPOCH and RELEASE_COMMIT): for the processor the program is built for.
    # Debian's python3 has the XML and UUID modules the step uses wherever another is on PATH.
    set(msi ${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}-windows-${zip_architecture}.msi)
    set(msi_step ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/packaging/build_msi.py ${CMAKE_SYSTEM_PROCESSOR} $<TARGET_FILE:arraysum> ${icon}
        ${PROJECT_VERSION})
    add_custom_command(OUTPUT ${msi}
        COMMAND /usr/bin/python3 ${msi_step} ${msi}
        DEPENDS arraysum ${icon} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/packaging/build_msi.py ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/packaging/arraysum.wxs
            org.arraysum.arraysum.desktop
        VERBATIM)
    add_custom_target(arraysum_msi DEPENDS ${msi})
    if(BUILD_TESTING)
        # The installed folder and the zip hold arraysum.exe alone, the program as built, and it
        # imports only DLLs that every Windows has (those of Wine's system folder). The zip is read
        # with standard input /dev/null: the CMake of Debian 13 (3.31) reads it from a pipe there.
        add_test(NAME exe_install_test COMMAND bash -c [[
            set -e
            temp=$(mktemp -d) && trap 'rm -rf "$temp"' EXIT
            "$0" --install "$1" --prefix "$temp/prefix" >/dev/null
            [ "$(ls -A "$temp/prefix")" = arraysum.exe ] && cmp "$temp/prefix/arraysum.exe" "$2"
            mkdir "$temp/zip" && (cd "$temp/zip" && "$0" -E tar xf "$3" </dev/null)
            [ "$(ls -A "$temp/zip")" = arraysum.exe ] && cmp "$temp/zip/arraysum.exe" "$2"
            for dll in $("$4" -p "$2" | sed -n 's/^\tDLL Name: //p'); do
                ls "$1/wine/drive_c/windows/system32" | grep -qix "$dll" || { echo "imports $dll"; exit 1; }
            done
        ]] ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR} $<TARGET_FILE:arraysum> ${zip} ${CMAKE_OBJDUMP})
        add_subdirectory(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/app/tests tests)
    endif()
endfunction()

# platform_add_program_tests(), in app/tests/: the program under Wine as a user meets it, clicked
# and typed into with real X events, its windows read from outside it by windowtree.exe and its
# WinEvents heard by winevents.exe; what it loads, imports and declares.
function(platform_add_program_tests)
    add_executable(windowtree windowtree.cpp)
    target_link_libraries(windowtree PRIVATE user32 project_warnings)
    add_session_test(NAME program_test SESSION wine
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_program_test.sh $<TARGET_FILE:arraysum> $<TARGET_FILE:windowtree>
        TIMEOUT 180)
    # What a screen reader hears: the labels' live-region events after a fill and a sum, listened to
    # from outside the program by winevents.exe, as a screen reader listens; the same where the
    # program has no oleacc (COM without the annotation service) or no COM at all (no ole32; Wine's
    # own imm32 then reports a failed delayed load of ole32, which it ignores).
    add_executable(winevents winevents.cpp)
    target_link_libraries(winevents PRIVATE user32 oleacc ole32 oleaut32 project_warnings)
    foreach(case "live_region_test:" "live_region_test_without_oleacc:oleacc" "live_region_test_without_com:ole32")
        string(REPLACE ":" ";" case "${case}")
        list(GET case 0 name)
        list(GET case 1 missing)
        add_session_test(NAME ${name} SESSION wine
            COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_live_region_test.sh $<TARGET_FILE:arraysum> $<TARGET_FILE:windowtree>
                    $<TARGET_FILE:winevents>
            ENVIRONMENT MISSING_DLLS=${missing} TIMEOUT 120)
    endforeach()

    # No DLL from the program's folder: DLLs planted beside it are not loaded.
    add_library(planted SHARED planted.cpp)
    # GCC's runtime and libssp (the stack protector's) linked in, as into every program: a DLL
    # that named libssp-0.dll, which no system has, would not load at all.
    target_link_options(planted PRIVATE -static)
    set_target_properties(planted PROPERTIES PREFIX "")
    add_executable(dllprobe dllprobe.cpp)
    target_link_options(dllprobe PRIVATE -municode)
    target_link_libraries(dllprobe PRIVATE project_warnings)
    target_link_libraries(planted PRIVATE project_warnings)
    # The same program as on Windows 7 without KB2533623, whose loader does not know
    # LOAD_LIBRARY_SEARCH_SYSTEM32 (windows7loader.cpp): it loads the same DLLs by their full path.
    add_executable(arraysum_windows7 ${PROJECT_SOURCE_DIR}/app/main.cpp windows7loader.cpp)
    target_link_libraries(arraysum_windows7 PRIVATE ui project_warnings)
    add_session_test(NAME planted_dll_test SESSION wine
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_planted_dll_test.sh $<TARGET_FILE:arraysum> $<TARGET_FILE:windowtree>
                $<TARGET_FILE:planted> $<TARGET_FILE:dllprobe> $<TARGET_FILE:arraysum_windows7>
        TIMEOUT 120)

    # Every Windows from 7 SP1 on starts the program: it is 32-bit, imports only functions that
    # Windows 7 has (the list, each checked against Windows 7's DLLs when it was added), and its
    # manifest names the systems it is written for, so that each gives it its own behaviour.
    add_test(NAME exe_reach_test COMMAND bash -c [[
        set -e
        failures=0
        "$0" -f "$1" | grep -q 'file format pei-i386' || { echo "not a 32-bit (i386) program"; failures=1; }
        imports=$("$0" -p "$1" | awk '/DLL Name:/ { dll = tolower($3) } /^	[0-9a-f]+[ 	]/ && dll { print dll, $NF }' | sort -u)
        [ -n "$imports" ] || { echo "no imports read"; exit 1; }
        unlisted=$(comm -23 <(echo "$imports") <(grep -v '^#' "$2" | sort -u))
        [ -z "$unlisted" ] || { echo "imports what is not on the list of Windows 7's functions:"; echo "$unlisted"; failures=1; }
        # Windows 7, 8, 8.1, 10 and 11.
        for os in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 1f676c76-80e1-4239-95bb-83d0f6d0da78                   8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
            grep -aq "supportedOS Id=.{$os}." "$1" || { echo "the manifest lacks supportedOS $os"; failures=1; }
        done
        grep -aq 'name="org.arraysum.arraysum" version="1.0.0.0" processorArchitecture="x86"' "$1" || { echo "the manifest is not for x86"; failures=1; }
        # A program whose header asks for a later system than Windows 7 (6.1), as its OS or its
        # subsystem version, does not start there.
        for field in OSystem Subsystem; do
            version=$("$0" -p "$1" | awk -v field="$field" '$1 == "Major" field "Version" { major = $2 } $1 == "Minor" field "Version" { minor = $2 } END { print major "." minor }')
            awk -v version="$version" 'BEGIN { split(version, v, "."); exit !(v[1] != "" && v[2] != "" && (v[1] < 6 || (v[1] == 6 && v[2] <= 1))) }' ||
                { echo "the $field version is $version, later than Windows 7's 6.1"; failures=1; }
        done
        # No delay-loaded imports: the list above would not see them, and a function missing on
        # Windows 7 would end the program at its first call rather than be looked up.
        delay=$("$0" -p "$1" | awk '/Delay Import Directory/ { print $3, $4 }')
        [ "$delay" = "00000000 00000000" ] || { echo "a delay-load import directory: $delay"; failures=1; }
        # MinGW's linker leaves that directory empty for dlltool's delay-load libraries, whose
        # descriptors name their DLL in ASCII: the program names no DLL so but those it imports and
        # the C runtime's shared unwinder, which the runtime looks for.
        named=$(strings -a "$1" | grep -ix '[a-z0-9_.-]*\.dll' | tr A-Z a-z | sort -u)
        imported=$("$0" -p "$1" | sed -n 's/^\tDLL Name: //p' | tr A-Z a-z)
        others=$(comm -23 <(echo "$named") <(printf '%s\n' $imported libgcc_s_dw2-1.dll | sort -u))
        [ -z "$others" ] || { echo "names DLLs it does not import, as a delay-load import does:" $others; failures=1; }
        exit $failures
    ]] ${CMAKE_OBJDUMP} $<TARGET_FILE:arraysum> ${CMAKE_CURRENT_SOURCE_DIR}/windows7_imports.txt)

    # What the program says it is (its version resource in Russian and English) and how it is
    # protected (ASLR, DEP, NO_SEH, the stack protector), read back from it.
    add_test(NAME exe_properties_test COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/windows_exe_test.py
        $<TARGET_FILE:arraysum> ${CMAKE_OBJDUMP} ${PROJECT_SOURCE_DIR}/app/org.arraysum.arraysum.desktop
        ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_VERSION})

    # The stack protector and the fortified functions at work in a program built as this one is
    # (overflowprobe.cpp): an overflow of either kind ends it at libssp's trap, an illegal
    # instruction, whose status (0xC000001D) Wine's exit code keeps the low byte of (29); one
    # within bounds ends as usual.
    add_executable(overflowprobe overflowprobe.cpp)
    target_link_libraries(overflowprobe PRIVATE project_warnings)
    add_test(NAME exe_overflow_test COMMAND bash -c [[
        failures=0
        for case in "stack 16 0" "stack 64 29" "heap 16 0" "heap 64 29"; do
            read -r kind count expected <<<"$case"
            "$@" "$kind" "$count" </dev/null >/dev/null 2>&1
            status=$?
            [ "$status" = "$expected" ] || { echo "$kind $count: exit code $status, not $expected"; failures=1; }
        done
        exit $failures
    ]] overflow ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:overflowprobe>)

    # What a school downloads, against its budget, as the page's weight_test weighs the page: the
    # program, and its Windows Installer package as the release makes it (the step run into a
    # folder of the test's own). Prints the figures of docs/benchmarks.md.
    add_test(NAME windows_weight_test COMMAND bash -c [[
        set -e
        program=$1 && shift
        temp=$(mktemp -d) && trap 'rm -rf "$temp"' EXIT
        SOURCE_DATE_EPOCH=0 RELEASE_COMMIT=weight /usr/bin/python3 "$@" "$temp/arraysum.msi"
        failures=0
        for file in "$program:400000" "$temp/arraysum.msi:300000"; do
            bytes=$(stat -c %s "${file%:*}") budget=${file##*:}
            printf '%-14s %9d bytes, budget %9d\n' "$(basename "${file%:*}")" "$bytes" "$budget"
            [ "$bytes" -le "$budget" ] || { echo "$(basename "${file%:*}") is over its budget"; failures=1; }
        done
        exit $failures
    ]] weight $<TARGET_FILE:arraysum> ${msi_step})
endfunction()

# platform_add_packaging(): the program's zip is made with the program (platform_add_program).
macro(platform_add_packaging)
endmacro()

# The Windows build's tests read the form resource itself, in the program or from its windows.
set(PLATFORM_LAYOUT_JSON OFF)
# GoogleTest programs run under Wine (ui/tests/).
set(PLATFORM_WINDOW_TESTS ${CMAKE_CURRENT_LIST_DIR}/ui/tests)
