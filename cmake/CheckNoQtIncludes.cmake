# Fails when a source file of a layer that must stay free of Qt includes a Qt header.
# Run as: cmake -DDIR=<folder> -DSTAMP=<file> -P CheckNoQtIncludes.cmake
# Every *.h and *.cpp under DIR is read; on success STAMP is written.
file(GLOB_RECURSE units "${DIR}/*.h" "${DIR}/*.cpp")
set(offenders "")
foreach(unit IN LISTS units)
    file(STRINGS "${unit}" lines
         REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Qt[A-Za-z0-9]*/|Q[A-Za-z0-9_]*[>\"]|q[a-z0-9_]*\\.h[>\"])")
    foreach(line IN LISTS lines)
        list(APPEND offenders "${unit}: ${line}")
    endforeach()
endforeach()
if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "Qt headers are not allowed under ${DIR}:\n  ${text}")
endif()
file(TOUCH "${STAMP}")
