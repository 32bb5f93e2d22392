# One static library per code folder, made of every unit in it. A folder whose units are
# still to come is an interface library, so that the targets that depend on it link already.
function(gravlin_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    endif()
endfunction()

# One GoogleTest executable per layer, made of every test source in its folder.
function(gravlin_test name)
    cmake_parse_arguments(ARG "QT" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(NOT sources)
        return()
    endif()
    if(ARG_QT)
        set(main testsupport_qtmain)
    else()
        set(main testsupport_main)
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} ${main})
    target_compile_definitions(${name} PRIVATE
        GRAVLIN_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# Keeps the layer built in the current folder free of Qt: every build of target name first
# checks the folder's sources for Qt includes, and gravlin_no_qt_test turns the check, with the
# target's link libraries, into a test.
function(gravlin_no_qt name)
    file(GLOB_RECURSE units CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/*.h" "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/noqtincludes.stamp")
    add_custom_command(
        OUTPUT "${stamp}"
        COMMAND "${CMAKE_COMMAND}" "-DDIR=${CMAKE_CURRENT_SOURCE_DIR}" "-DSTAMP=${stamp}"
                -P "${PROJECT_SOURCE_DIR}/cmake/CheckNoQtIncludes.cmake"
        DEPENDS ${units} "${PROJECT_SOURCE_DIR}/cmake/CheckNoQtIncludes.cmake"
        COMMENT "Checking ${name} for Qt includes"
        VERBATIM)
    add_custom_target(${name}_noqtincludes DEPENDS "${stamp}")
    add_dependencies(${name} ${name}_noqtincludes)
    set_property(GLOBAL APPEND PROPERTY gravlin_no_qt_targets ${name})
endfunction()

# Every library target reachable from target through its link libraries, in out.
function(gravlin_link_closure target out)
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue item)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        if(item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen "${item}")
        if(TARGET "${item}")
            foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
                get_target_property(libraries "${item}" ${property})
                if(libraries)
                    list(APPEND queue ${libraries})
                endif()
            endforeach()
        endif()
    endwhile()
    set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# One test per layer given to gravlin_no_qt: its sources include no Qt header and its target
# links no Qt library. Call after every layer is defined.
function(gravlin_no_qt_test)
    get_property(layers GLOBAL PROPERTY gravlin_no_qt_targets)
    foreach(layer IN LISTS layers)
        gravlin_link_closure(${layer} libraries)
        list(JOIN libraries "\n" text)
        set(links "${CMAKE_CURRENT_BINARY_DIR}/${layer}-links.txt")
        file(WRITE "${links}" "${text}\n")
        get_target_property(folder ${layer} SOURCE_DIR)
        add_test(NAME ${layer}.NoQt
                 COMMAND "${CMAKE_COMMAND}" "-DDIR=${folder}" "-DLINKS=${links}"
                         -P "${PROJECT_SOURCE_DIR}/cmake/CheckNoQtIncludes.cmake")
    endforeach()
endfunction()
