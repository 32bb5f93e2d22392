# Fails when a layer that must stay free of Qt includes a Qt header or links a Qt library.
# Run as: cmake -DDIR=<folder> [-DLINKS=<file>] [-DSTAMP=<file>] -P CheckNoQtIncludes.cmake
# Every *.h and *.cpp under DIR is read. LINKS, when given, names a file listing the layer
# target's libraries one a line, transitively (written by gravlin_no_qt_test). On success STAMP,
# when given, is written.
file(GLOB_RECURSE units "${DIR}/*.h" "${DIR}/*.cpp")
if(NOT units)
    message(FATAL_ERROR "No sources under ${DIR}")
endif()
set(offenders "")
foreach(unit IN LISTS units)
    file(STRINGS "${unit}" lines
         REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Qt[A-Za-z0-9]*/|Q[A-Za-z0-9_]*[>\"]|q[a-z0-9_]*\\.h[>\"])")
    foreach(line IN LISTS lines)
        list(APPEND offenders "${unit}: ${line}")
    endforeach()
endforeach()
if(DEFINED LINKS)
    file(STRINGS "${LINKS}" libraries)
    foreach(library IN LISTS libraries)
        if(library MATCHES "Qt")
            list(APPEND offenders "links ${library}")
        endif()
    endforeach()
endif()
if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "Qt is not allowed in ${DIR}:\n  ${text}")
endif()
if(DEFINED STAMP)
    file(TOUCH "${STAMP}")
endif()
