# How a program of the web back end becomes a page: platform_add_page, and the templates beside
# this file that it fills in (the page, its manifest and its service worker).

# The form resources (platform_add_form) built into TARGET and everything it links, in OUT.
function(platform_forms_of target out)
    set(forms "")
    set(seen "")
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending current)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" current "${current}")
        if(NOT TARGET ${current} OR current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        foreach(property PLATFORM_FORMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(values ${current} ${property})
            if(NOT values)
                continue()
            elseif(property STREQUAL PLATFORM_FORMS)
                list(APPEND forms ${values})
            else()
                list(APPEND pending ${values})
            endif()
        endforeach()
    endwhile()
    set(${out} ${forms} PARENT_SCOPE)
endfunction()

# page_template(TEMPLATE OUT [LIST...]): the text of TEMPLATE with every @name@ replaced by the
# variable's value, in OUT. A line naming @LIST@ (one of the LISTs given) is written once for each
# item of that list, so not at all for an empty one, with @LIST@ the item and @LIST_key@ the
# variable LIST_key_<item>. Comments and indentation are left out: every byte of a page is fetched.
function(page_template template out)
    file(READ ${template} text)
    foreach(list IN ITEMS ${ARGN})
        set(items ${${list}})
        while(text MATCHES "[^\n]*@${list}(_[a-z]+)?@[^\n]*\n")
            set(line "${CMAKE_MATCH_0}")
            string(REGEX MATCHALL "@${list}_[a-z]+@" keys "${line}")
            set(copies "")
            foreach(item IN LISTS items)
                set(${list} ${item})
                foreach(key IN LISTS keys)
                    string(REGEX REPLACE "^@(.*)@$" "\\1" key ${key})
                    set(${key} ${${key}_${item}})
                endforeach()
                string(CONFIGURE "${line}" copy @ONLY)
                string(APPEND copies "${copy}")
            endforeach()
            string(REPLACE "${line}" "${copies}" text "${text}")
        endwhile()
    endforeach()
    string(CONFIGURE "${text}" text @ONLY)
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/\n?" "" text "${text}")
    string(REGEX REPLACE "<!--([^-]|-[^-])*-->\n?" "" text "${text}")
    string(REGEX REPLACE "\n[ ]+" "\n" text "${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# platform_add_page(TARGET FOLDER folder PAGE file.html [LANGUAGE lang] [DESCRIPTION text]
#                   [NOSCRIPT text] [FACES face...] [TEXT text] [ICONS png...] [MANIFEST_ICONS png...]
#                   [FORM resource] [OFFLINE] [INSTALL] [SINGLE_FILE file.html])
# Makes the program TARGET a web page in FOLDER: the page PAGE that starts it, in the language
# LANGUAGE, described by DESCRIPTION (for search engines and link previews) and saying NOSCRIPT
# where scripts do not run (in English unless given), its .js and .wasm,
# the FACES (Regular, Bold) of the designed family's stand-in (STAND_IN_FAMILY) its forms draw
# with, each cut down to the characters of the forms' captions and of TEXT (what the program
# writes into its components besides, such as the digits of numbers) and fetched from the start
# (so name only faces the forms use), and with ICONS (square PNGs named after their size:
# 16.png ...) the page's icons and a web app manifest that names the application; MANIFEST_ICONS
# are sizes only the manifest names, for browsers that install the page. OFFLINE adds a service
# worker that keeps what the page loads in the browser, so that the page works with the network
# gone. INSTALL installs the same files into the prefix, which is then a folder any web server
# can serve. SINGLE_FILE makes, from the page in FOLDER, the whole program one file that opens
# from a double-click, with its .wasm, style sheet, fonts and ICONS inside (no manifest, no
# service worker: a file is offline already). FORM (the name a form resource of the program was
# built in under: platform_add_form) is the form the program shows first: the build writes its
# markup into the page and its places and fonts into the style sheet, from the very file the
# program is built with, so the browser draws the window before the program has started, and the
# program then takes those elements over. The page's early.js starts the program once the browser
# has painted the window, and until the form is ready holds the clicks on its buttons (the
# mouse's, Enter's and Space's) and hands them over then; a single file starts its program at once.
function(platform_add_page target)
    cmake_parse_arguments(PARSE_ARGV 1 page "INSTALL;OFFLINE" "FOLDER;PAGE;LANGUAGE;DESCRIPTION;NOSCRIPT;TEXT;SINGLE_FILE;FORM" "FACES;ICONS;MANIFEST_ICONS")
    set(templates ${CMAKE_CURRENT_FUNCTION_LIST_DIR})

    get_target_property(program ${target} OUTPUT_NAME)
    if(NOT program)
        set(program ${target})
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page_FOLDER})

    # The application takes its title from the program's name, as on the desktop.
    set(pre_js ${CMAKE_CURRENT_BINARY_DIR}/${target}.pre.js)
    file(CONFIGURE OUTPUT ${pre_js} CONTENT "Module['thisProgram'] = '@program@';\n" @ONLY)
    # A page reads no files and runs only in a current browser (which decodes UTF-8 itself and
    # needs no code generated by embind); the smaller allocator is plenty for it. Of the settings
    # a page may give the program on Module, the runtime looks only at those named here.
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${pre_js}" -sENVIRONMENT=web -sFILESYSTEM=0
        -sMALLOC=emmalloc -sTEXTDECODER=2 -sDYNAMIC_EXECUTION=0 "-sINCOMING_MODULE_JS_API=[thisProgram,print,printErr,instantiateWasm]")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pre_js})
    # In a single file the .wasm comes inside the .js; a page of a folder fetches it itself.
    if(page_SINGLE_FILE)
        target_link_options(${target} PRIVATE -sSINGLE_FILE=1)
    else()
        # Its words come from the page's catalogue, ahead of it.
        get_target_property(page_messages messages PAGE_MESSAGES)
        target_link_options(${target} PRIVATE "SHELL:--pre-js ${page_messages}" "SHELL:--pre-js ${templates}/start.js")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page_messages} ${templates}/start.js)
        add_dependencies(${target} message_catalogue)
    endif()
    # The worker keeps what the page loads; the program registers it as it starts.
    if(page_OFFLINE)
        target_link_options(${target} PRIVATE "SHELL:--pre-js ${templates}/offline.js")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${templates}/offline.js)
    endif()
    # Emscripten shortens the JavaScript's names only through the Closure Compiler, which Debian's
    # is too old for; terser does it, halving the file. The page and its tests reach the program
    # by one name, Module.
    find_program(TERSER terser)
    if(NOT TERSER)
        message(FATAL_ERROR "terser is missing: sudo apt-get install terser")
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${TERSER} ${page_FOLDER}/${program}.js --toplevel --compress passes=2 --mangle reserved=[Module]
            --output ${page_FOLDER}/${program}.js
        VERBATIM)

    # The page names only files of its own, no inline style or script, so that it works under a
    # strict security policy.
    set(files ${page_FOLDER}/${page_PAGE} ${page_FOLDER}/${program}.css ${page_FOLDER}/${program}.js)
    if(NOT page_SINGLE_FILE)
        list(APPEND files ${page_FOLDER}/${program}.wasm)
    endif()
    # The faces go with the page, so that every browser draws the same widths, built from the
    # installed font whenever it or a form changes: a new caption cannot miss a glyph. fontTools
    # is Debian's, which a python3 elsewhere on PATH may not have.
    set(python /usr/bin/python3)
    set(fonts "")
    set(face ${page_FACES})
    if(page_FACES)
        execute_process(COMMAND ${python} -c "import fontTools.subset, brotli" RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
        if(missing)
            message(FATAL_ERROR "fontTools is missing: sudo apt-get install python3-fonttools python3-brotli")
        endif()
        platform_forms_of(${target} forms)
        set(face_weight_Regular 400)
        set(face_weight_Bold 700)
        get_filename_component(face_name ${STAND_IN_FACES} NAME)
        foreach(name ${page_FACES})
            set(source ${STAND_IN_FACES}-${name}.ttf)
            if(NOT DEFINED face_weight_${name})
                message(FATAL_ERROR "platform_add_page: no face ${name}, only Regular and Bold")
            elseif(NOT EXISTS ${source})
                message(FATAL_ERROR "${source} is missing: sudo apt-get install ${STAND_IN_PACKAGE}")
            endif()
            set(face_file_${name} ${face_name}-${name}.woff2)
            set(font ${page_FOLDER}/fonts/${face_file_${name}})
            add_custom_command(OUTPUT ${font}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${page_FOLDER}/fonts
                COMMAND ${python} ${templates}/fontsubset.py ${source} ${font} "--text=${page_TEXT}" ${forms}
                DEPENDS ${templates}/fontsubset.py ${source} ${forms}
                VERBATIM)
            list(APPEND fonts ${font})
        endforeach()
        add_custom_target(${target}_fonts DEPENDS ${fonts})
        add_dependencies(${target} ${target}_fonts)
    endif()

    set(language ${page_LANGUAGE})
    # As text in the markup, never as markup.
    foreach(text DESCRIPTION NOSCRIPT)
        string(REPLACE "&" "&amp;" page_${text} "${page_${text}}")
        string(REPLACE "<" "&lt;" page_${text} "${page_${text}}")
        string(REPLACE "\"" "&quot;" page_${text} "${page_${text}}")
    endforeach()
    set(description "${page_DESCRIPTION}")
    set(noscript "${page_NOSCRIPT}")
    if(NOT noscript)
        set(noscript "This page needs JavaScript.")
    endif()
    # The page's icons, the manifest's, and those only the manifest names (fetched once, when the
    # page is installed; a page offline does not ask for them), by their sizes. Without an icon of
    # its own the page still names a blank one, so that no browser asks for a favicon that is not
    # there.
    set(icon "")
    set(manifest_icon "")
    set(icons "")
    set(manifest_only "")
    foreach(file ${page_ICONS} ${page_MANIFEST_ICONS})
        get_filename_component(size ${file} NAME_WE)
        get_filename_component(name ${file} NAME)
        configure_file(${file} ${page_FOLDER}/icons/${name} COPYONLY)
        list(APPEND manifest_icon ${size})
        if(file IN_LIST page_ICONS)
            list(APPEND icon ${size})
            list(APPEND icons ${page_FOLDER}/icons/${name})
        else()
            list(APPEND manifest_only ${page_FOLDER}/icons/${name})
        endif()
    endforeach()
    if(icon AND NOT page_SINGLE_FILE)
        set(manifest manifest.webmanifest)
        set(blank_icon "")
        # A JSON array has no comma after its last item.
        page_template(${templates}/manifest.webmanifest.in text manifest_icon)
        string(REGEX REPLACE ",(\n *\\])" "\\1" text "${text}")
        # On one line, without the blanks that only set it out.
        string(REGEX REPLACE "\n *" "" text "${text}")
        string(REGEX REPLACE "([{:,]) ([\"[])" "\\1\\2" text "${text}")
        string(REPLACE "\" }" "\"}" text "${text}")
        file(CONFIGURE OUTPUT ${page_FOLDER}/${manifest} CONTENT "${text}" @ONLY)
        list(APPEND files ${page_FOLDER}/${manifest})
    else()
        set(manifest "")
        set(blank_icon "")
        if(NOT icon)
            set(blank_icon "data:,")
        endif()
    endif()
    # The form's markup and rules go where the templates keep the lines of form_markup and
    # form_style (written by formlayout at build time, so every configuring pass leaves them).
    set(form_markup "")
    set(form_style "")
    set(early "")
    set(start_later "")
    set(title ${program})
    set(program_script ${program}.js)
    set(page_written ${page_FOLDER}/${page_PAGE})
    set(style_written ${page_FOLDER}/${program}.css)
    if(page_FORM)
        get_property(form_file GLOBAL PROPERTY PLATFORM_FORM_${page_FORM})
        platform_forms_of(${target} forms)
        if(NOT form_file OR NOT form_file IN_LIST forms)
            message(FATAL_ERROR "platform_add_page(${target}): FORM ${page_FORM} is no form resource built into ${target}")
        endif()
        set(FORM_MARKUP "@FORM_MARKUP@")
        set(FORM_STYLE "@FORM_STYLE@")
        set(form_markup ${FORM_MARKUP})
        set(form_style ${FORM_STYLE})
        # The form's caption from the start, as the program sets it once it runs.
        set(FORM_TITLE "@FORM_TITLE@")
        set(title ${FORM_TITLE})
        set(early early.js)
        # The page of a folder draws its form before it even asks for the program, whose script and
        # .wasm would otherwise compete with the first paint: early.js starts it once the form is
        # drawn. A single file has the program inside already, at its end.
        if(NOT page_SINGLE_FILE)
            set(start_later " data-program=\"${program}.js\"")
            set(program_script "")
        endif()
        file(MAKE_DIRECTORY ${page_FOLDER})
        execute_process(COMMAND ${TERSER} ${templates}/early.js --compress --mangle --output ${page_FOLDER}/early.js
            COMMAND_ERROR_IS_FATAL ANY)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${templates}/early.js)
        list(APPEND files ${page_FOLDER}/early.js)
        set(page_written ${CMAKE_CURRENT_BINARY_DIR}/${target}.page/${page_PAGE})
        set(style_written ${CMAKE_CURRENT_BINARY_DIR}/${target}.page/${program}.css)
    endif()
    page_template(${templates}/page.css.in text face form_style)
    # A rule on one line, without the blanks that only set it out.
    string(REGEX REPLACE "([{;])\n" "\\1" text "${text}")
    string(REGEX REPLACE "([{};:,>]) " "\\1" text "${text}")
    string(REGEX REPLACE " ([{>])" "\\1" text "${text}")
    string(REPLACE ";}" "}" text "${text}")
    file(CONFIGURE OUTPUT ${style_written} CONTENT "${text}" @ONLY)
    # A single file fetches nothing, so it asks for nothing ahead.
    if(page_SINGLE_FILE)
        set(face "")
    endif()
    page_template(${templates}/page.html.in text description face icon blank_icon manifest early form_markup program_script)
    file(CONFIGURE OUTPUT ${page_written} CONTENT "${text}" @ONLY)
    set(page_target "")
    if(page_FORM)
        add_custom_command(OUTPUT ${page_FOLDER}/${page_PAGE} ${page_FOLDER}/${program}.css
            COMMAND formlayout --page ${form_file} ${page_written} ${page_FOLDER}/${page_PAGE} ${style_written} ${page_FOLDER}/${program}.css
            DEPENDS formlayout $<TARGET_FILE:formlayout> ${form_file} ${page_written} ${style_written}
            VERBATIM)
        set(page_target ${target}_page)
        add_custom_target(${page_target} ALL DEPENDS ${page_FOLDER}/${page_PAGE} ${page_FOLDER}/${program}.css)
    endif()

    if(page_SINGLE_FILE)
        add_custom_command(OUTPUT ${page_SINGLE_FILE}
            COMMAND ${python} ${templates}/singlefile.py ${page_FOLDER}/${page_PAGE} ${page_SINGLE_FILE}
            DEPENDS ${target} ${files} ${fonts} ${icons} ${templates}/singlefile.py
            VERBATIM)
        add_custom_target(${target}_single_file ALL DEPENDS ${page_SINGLE_FILE})
        if(page_target)
            add_dependencies(${target}_single_file ${page_target})
        endif()
    endif()

    if(page_OFFLINE)
        # Written once everything it keeps is in the folder, since it names each by its digest.
        set(worker ${page_FOLDER}/serviceworker.js)
        set(kept "")
        foreach(file ${files} ${fonts} ${icons})
            cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${page_FOLDER})
            list(APPEND kept ${file})
        endforeach()
        # The linker's outputs come in through the target.
        set(inputs ${files} ${fonts} ${icons})
        list(REMOVE_ITEM inputs ${page_FOLDER}/${program}.js ${page_FOLDER}/${program}.wasm)
        add_custom_command(OUTPUT ${worker}
            COMMAND ${CMAKE_COMMAND} -DFOLDER=${page_FOLDER} "-DFILES=${kept}" -DPAGE=${page_PAGE}
                -P ${templates}/serviceworker.cmake
            DEPENDS ${target} ${inputs} ${templates}/serviceworker.cmake ${templates}/serviceworker.js.in
            VERBATIM)
        add_custom_target(${target}_serviceworker ALL DEPENDS ${worker})
        if(page_target)
            add_dependencies(${target}_serviceworker ${page_target})
        endif()
        list(APPEND files ${worker})
    endif()

    if(page_INSTALL)
        install(FILES ${files} DESTINATION .)
        install(FILES ${fonts} DESTINATION fonts)
        if(icons)
            install(FILES ${icons} ${manifest_only} DESTINATION icons)
        endif()
    endif()
endfunction()
