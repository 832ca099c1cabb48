# How a program of the web back end becomes a page: platform_add_page, which declares what the
# build does. page.py beside this file works the page out from the arguments it is given: it
# writes the page's files from its templates, from the form as formlayout --page gives it and from
# the stand-in's fonts, and tells the build which files those are and which it reads. How the
# program is linked for a page is program.cmake's.
include(${CMAKE_CURRENT_LIST_DIR}/program.cmake)

# platform_add_page(TARGET FOLDER folder PAGE file.html [LANGUAGE lang] [DESCRIPTION text]
#                   [NOSCRIPT text] [FACES face...] [TEXT text] [ICONS png...] [MANIFEST_ICONS png...]
#                   [FORM resource] [OFFLINE] [INSTALL] [SINGLE_FILE file.html])
# Makes the program TARGET a web page in FOLDER: PAGE, which starts it, in LANGUAGE, described by
# DESCRIPTION and saying NOSCRIPT where scripts do not run (page.py says what each is); its .js and
# .wasm; the FACES (Regular, Bold) of the designed family's stand-in (STAND_IN_FAMILY), each cut
# down to the characters of the forms' captions and of TEXT (what the program writes besides, such
# as digits) and inside the page, so name only faces the forms use; with ICONS (square PNGs
# named after their size) the page's icons and a web app manifest, which also names MANIFEST_ICONS.
# OFFLINE adds a service worker that keeps what the page loads, so that it works with the network
# gone. INSTALL installs the folder into the prefix, a folder any web server can serve. SINGLE_FILE
# makes the whole program one file that opens from a double-click (no manifest, no service worker).
# FORM (a form resource built into the program: platform_add_form) is drawn into the page from the
# very file the program is built with, before the program has started, which then takes its
# elements over; until then the page's early.js holds the clicks on its buttons.
function(platform_add_page target)
    cmake_parse_arguments(PARSE_ARGV 1 page "INSTALL;OFFLINE" "FOLDER;PAGE;LANGUAGE;DESCRIPTION;NOSCRIPT;TEXT;SINGLE_FILE;FORM" "FACES;ICONS;MANIFEST_ICONS")
    set(templates ${CMAKE_CURRENT_FUNCTION_LIST_DIR})

    get_target_property(program ${target} OUTPUT_NAME)
    if(NOT program)
        set(program ${target})
    endif()
    platform_link_page(${target} ${page_FOLDER} ${program} "${page_SINGLE_FILE}" ${page_OFFLINE})

    # The faces go with the page, so that every browser draws the same widths, built from the
    # installed font whenever it or a form changes: a new caption cannot miss a glyph. Debian's
    # python3 has fontTools, which one elsewhere on PATH may not have.
    set(python /usr/bin/python3)
    platform_forms_of(${target} forms)
    set(faces "")
    foreach(face ${page_FACES})
        stand_in_face(${face} source)
        list(APPEND faces --face=${face}:${source})
    endforeach()
    list(TRANSFORM forms PREPEND --form-resource= OUTPUT_VARIABLE form_resources)

    # The form, as formlayout reads it from the file the program is built with.
    set(form_json "")
    if(page_FORM)
        get_property(form_file GLOBAL PROPERTY PLATFORM_FORM_${page_FORM})
        if(NOT form_file OR NOT form_file IN_LIST forms)
            message(FATAL_ERROR "platform_add_page(${target}): FORM ${page_FORM} is no form resource built into ${target}")
        endif()
        set(form_json ${CMAKE_CURRENT_BINARY_DIR}/${target}.form.json)
        add_custom_command(OUTPUT ${form_json}
            COMMAND formlayout --page ${form_file} ${form_json}
            DEPENDS formlayout $<TARGET_FILE:formlayout> ${form_file}
            VERBATIM)
    endif()

    # The icons as the caller names them, from its folder.
    list(TRANSFORM page_ICONS PREPEND --icon= OUTPUT_VARIABLE icons)
    list(TRANSFORM page_MANIFEST_ICONS PREPEND --manifest-icon= OUTPUT_VARIABLE manifest_icons)

    # The page holds its style sheet, faces and first script, and the policy page.py writes beside
    # it lets exactly those run under a strict security policy. page.py writes it and the files it
    # names but the program's, again whenever a file it reads changes; as the build is configured,
    # it says which files it writes
    # and which it reads. Its arguments are in a file of their own, one a line, written only when
    # they change, so that a configuring pass with the same arguments leaves the page as it is.
    string(JOIN "\n" page_arguments --folder=${page_FOLDER} --page=${page_PAGE} --program=${program}
        "--language=${page_LANGUAGE}" "--description=${page_DESCRIPTION}" "--noscript=${page_NOSCRIPT}"
        "--family=${STAND_IN_FAMILY}" ${faces} "--text=${page_TEXT}" ${form_resources}
        --source-folder=${CMAKE_CURRENT_SOURCE_DIR} ${icons} ${manifest_icons}
        --form=${form_json} --single-file=${page_SINGLE_FILE} --terser=${TERSER})
    set(arguments ${CMAKE_CURRENT_BINARY_DIR}/${target}.page.arguments)
    file(CONFIGURE OUTPUT ${arguments} CONTENT "@page_arguments@\n" @ONLY)
    foreach(list written inputs kept)
        execute_process(COMMAND ${python} ${templates}/page.py ${list} @${arguments} OUTPUT_VARIABLE ${list}
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    add_custom_command(OUTPUT ${written}
        COMMAND ${python} ${templates}/page.py page @${arguments}
        DEPENDS ${inputs} ${arguments}
        VERBATIM)
    add_custom_target(${target}_page ALL DEPENDS ${written})

    if(page_SINGLE_FILE)
        add_custom_command(OUTPUT ${page_SINGLE_FILE}
            COMMAND ${python} ${templates}/singlefile.py ${page_FOLDER}/${page_PAGE} ${page_SINGLE_FILE}
            DEPENDS ${target} ${written} ${templates}/singlefile.py
            VERBATIM)
        add_custom_target(${target}_single_file ALL DEPENDS ${page_SINGLE_FILE})
        add_dependencies(${target}_single_file ${target}_page)
    endif()

    if(page_OFFLINE)
        # Written once everything it keeps is in the folder, since it names each by its digest. The
        # linker's outputs come in through the target.
        add_custom_command(OUTPUT ${page_FOLDER}/serviceworker.js
            COMMAND ${python} ${templates}/page.py serviceworker --folder=${page_FOLDER} --page=${page_PAGE}
                --terser=${TERSER} ${kept}
            DEPENDS ${target} ${written} ${templates}/page.py ${templates}/serviceworker.js.in
            VERBATIM)
        add_custom_target(${target}_serviceworker ALL DEPENDS ${page_FOLDER}/serviceworker.js)
        add_dependencies(${target}_serviceworker ${target}_page)
    endif()

    # The folder holds the page and nothing else.
    if(page_INSTALL)
        install(DIRECTORY ${page_FOLDER}/ DESTINATION .)
    endif()
endfunction()
