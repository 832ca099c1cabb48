# How a program of the web back end becomes a page: platform_add_page, which declares what the
# build does; page.py beside this file fills the page's templates in and leaves out what only sets
# them out, serviceworker.cmake writes the service worker.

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

# page_json(OUT TEXT): TEXT as a JSON string, in OUT.
function(page_json out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# page_rule(OUTPUT ARGUMENTS...), within platform_add_page: add_custom_command(OUTPUT OUTPUT
# ARGUMENTS...) for a file that the pages of one folder share (early.js, an icon), declared once
# for the whole build: by the first page that has it, whose target the later pages' wait for.
macro(page_rule output)
    get_property(page_owner GLOBAL PROPERTY PLATFORM_PAGE_RULE_${output})
    if(page_owner)
        list(APPEND page_waits ${page_owner})
    else()
        set_property(GLOBAL PROPERTY PLATFORM_PAGE_RULE_${output} ${page_target})
        add_custom_command(OUTPUT ${output} ${ARGN} VERBATIM)
        list(APPEND page_outputs ${output})
    endif()
endmacro()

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
    target_link_options(${target} PRIVATE "--pre-js=${pre_js}" -sENVIRONMENT=web -sFILESYSTEM=0
        -sMALLOC=emmalloc -sTEXTDECODER=2 -sDYNAMIC_EXECUTION=0 "-sINCOMING_MODULE_JS_API=[thisProgram,print,printErr,instantiateWasm]")
    # For size: without a file system no JavaScript call of the runtime sets errno that the
    # program reads; and once the linker has dropped what JavaScript does not use, binaryen's
    # -Oz run again shrinks the .wasm further (about 250 bytes, a third more in a single file).
    target_link_options(${target} PRIVATE -sSUPPORT_ERRNO=0 -sBINARYEN_EXTRA_PASSES=-Oz)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pre_js})
    # In a single file the .wasm comes inside the .js; a page of a folder fetches it itself.
    if(page_SINGLE_FILE)
        target_link_options(${target} PRIVATE -sSINGLE_FILE=1)
    else()
        # Its words come from the page's catalogue, ahead of it.
        get_target_property(page_messages messages PAGE_MESSAGES)
        target_link_options(${target} PRIVATE "--pre-js=${page_messages}" "--pre-js=${templates}/start.js")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page_messages} ${templates}/start.js)
        add_dependencies(${target} message_catalogue)
    endif()
    # The worker keeps what the page loads; the program registers it as it starts.
    if(page_OFFLINE)
        target_link_options(${target} PRIVATE "--pre-js=${templates}/offline.js")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${templates}/offline.js)
    endif()
    # Emscripten shortens the JavaScript's names only through the Closure Compiler, which Debian's
    # is too old for; terser does it, halving the file. The page and its tests reach the program
    # by one name, Module.
    find_program(TERSER terser)
    if(NOT TERSER)
        message(FATAL_ERROR "terser is missing: sudo apt-get install terser")
    endif()
    # The runtime's anonymous functions that use no this are never constructed (its constructors
    # all use this), so they may become arrow functions, which every browser that runs
    # WebAssembly's exceptions has: 700 bytes less. No property it reads has a getter that matters
    # (the scripts before it read none of the page's for its side effect, such as a layout), so a
    # read whose value goes unused may go: 100 bytes less.
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${TERSER} ${page_FOLDER}/${program}.js --toplevel --compress passes=2,ecma=2020,unsafe_arrows=true,pure_getters=true --mangle reserved=[Module]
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

    # The page's own files are built from its templates by page.py, which the build runs again
    # whenever a template changes. What it needs to know of this page is in a file of its own,
    # written only when that changes, so that a configuring pass with the same arguments leaves
    # the page as it is.
    set(page_target ${target}_page)
    set(page_outputs "")
    set(page_waits "")
    set(config "{}")
    set(page_PROGRAM ${program})
    foreach(member program language description noscript)
        string(TOUPPER ${member} argument)
        page_json(value "${page_${argument}}")
        string(JSON config SET "${config}" ${member} "${value}")
    endforeach()
    page_json(value "${STAND_IN_FAMILY}")
    string(JSON config SET "${config}" family "${value}")
    set(value "")
    foreach(name ${page_FACES})
        page_json(file "${face_file_${name}}")
        list(APPEND value "{\"file\":${file},\"weight\":${face_weight_${name}}}")
    endforeach()
    list(JOIN value "," value)
    string(JSON config SET "${config}" faces "[${value}]")
    foreach(flag FORM SINGLE_FILE)
        string(TOLOWER ${flag} member)
        if(page_${flag})
            string(JSON config SET "${config}" ${member} true)
        else()
            string(JSON config SET "${config}" ${member} false)
        endif()
    endforeach()

    # The page's icons, the manifest's, and those only the manifest names (fetched once, when the
    # page is installed; a page offline does not ask for them), by their sizes.
    set(icon "")
    set(manifest_only_icon "")
    set(icons "")
    set(manifest_only "")
    foreach(file ${page_ICONS} ${page_MANIFEST_ICONS})
        get_filename_component(size ${file} NAME_WE)
        get_filename_component(name ${file} NAME)
        get_filename_component(source ${file} ABSOLUTE)
        page_rule(${page_FOLDER}/icons/${name}
            COMMAND ${CMAKE_COMMAND} -E copy ${source} ${page_FOLDER}/icons/${name}
            DEPENDS ${source})
        page_json(size "${size}")
        if(file IN_LIST page_ICONS)
            list(APPEND icon "${size}")
            list(APPEND icons ${page_FOLDER}/icons/${name})
        else()
            list(APPEND manifest_only_icon "${size}")
            list(APPEND manifest_only ${page_FOLDER}/icons/${name})
        endif()
    endforeach()
    list(JOIN icon "," value)
    string(JSON config SET "${config}" icons "[${value}]")
    list(JOIN manifest_only_icon "," value)
    string(JSON config SET "${config}" manifest_icons "[${value}]")
    set(written "")
    if(icon AND NOT page_SINGLE_FILE)
        set(manifest ${page_FOLDER}/manifest.webmanifest)
        page_json(value "${manifest}")
        string(JSON config SET "${config}" manifest "${value}")
        list(APPEND written ${manifest})
        list(APPEND files ${manifest})
    endif()

    # The form's markup and rules go into what page.py writes, by formlayout.
    set(page_written ${page_FOLDER}/${page_PAGE})
    set(style_written ${page_FOLDER}/${program}.css)
    if(page_FORM)
        get_property(form_file GLOBAL PROPERTY PLATFORM_FORM_${page_FORM})
        platform_forms_of(${target} forms)
        if(NOT form_file OR NOT form_file IN_LIST forms)
            message(FATAL_ERROR "platform_add_page(${target}): FORM ${page_FORM} is no form resource built into ${target}")
        endif()
        # The page's early.js starts the program once the form is drawn.
        page_rule(${page_FOLDER}/early.js
            COMMAND ${TERSER} ${templates}/early.js --compress --mangle --output ${page_FOLDER}/early.js
            DEPENDS ${templates}/early.js)
        list(APPEND files ${page_FOLDER}/early.js)
        set(page_written ${CMAKE_CURRENT_BINARY_DIR}/${target}.page/${page_PAGE})
        set(style_written ${CMAKE_CURRENT_BINARY_DIR}/${target}.page/${program}.css)
    endif()
    page_json(value "${page_written}")
    string(JSON config SET "${config}" page "${value}")
    page_json(value "${style_written}")
    string(JSON config SET "${config}" style "${value}")
    list(APPEND written ${page_written} ${style_written})

    set(config_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.page.json)
    set(old_config "")
    if(EXISTS ${config_file})
        file(READ ${config_file} old_config)
    endif()
    if(NOT "${config}\n" STREQUAL "${old_config}")
        file(WRITE ${config_file} "${config}\n")
    endif()
    add_custom_command(OUTPUT ${written}
        COMMAND ${python} ${templates}/page.py ${config_file}
        DEPENDS ${templates}/page.py ${templates}/page.html.in ${templates}/page.css.in
            ${templates}/manifest.webmanifest.in ${config_file}
        VERBATIM)
    list(APPEND page_outputs ${written})
    if(page_FORM)
        add_custom_command(OUTPUT ${page_FOLDER}/${page_PAGE} ${page_FOLDER}/${program}.css
            COMMAND formlayout --page ${form_file} ${page_written} ${page_FOLDER}/${page_PAGE} ${style_written} ${page_FOLDER}/${program}.css
            DEPENDS formlayout $<TARGET_FILE:formlayout> ${form_file} ${page_written} ${style_written}
            VERBATIM)
        list(APPEND page_outputs ${page_FOLDER}/${page_PAGE} ${page_FOLDER}/${program}.css)
    endif()
    add_custom_target(${page_target} ALL DEPENDS ${page_outputs})
    if(page_waits)
        add_dependencies(${page_target} ${page_waits})
    endif()

    if(page_SINGLE_FILE)
        add_custom_command(OUTPUT ${page_SINGLE_FILE}
            COMMAND ${python} ${templates}/singlefile.py ${page_FOLDER}/${page_PAGE} ${page_SINGLE_FILE}
            DEPENDS ${target} ${files} ${fonts} ${icons} ${templates}/singlefile.py
            VERBATIM)
        add_custom_target(${target}_single_file ALL DEPENDS ${page_SINGLE_FILE})
        add_dependencies(${target}_single_file ${page_target})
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
        add_dependencies(${target}_serviceworker ${page_target})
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
