# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DVERSION=<the project's version> -DPACKAGING=<packaging folder> -P versions.cmake
# Fails unless every man page names VERSION in its title line, and wherever
# it quotes a program's version; every AppStream file's newest release is
# VERSION; and the changelog's newest entry is VERSION.
string(REPLACE "." "\\." version "${VERSION}")
set(wrong "")

file(GLOB_RECURSE pages "${PACKAGING}/man/*.1")
list(LENGTH pages page_count)
if(page_count EQUAL 0)
    list(APPEND wrong "no man page in ${PACKAGING}/man")
endif()
foreach(page IN LISTS pages)
    file(RELATIVE_PATH name "${PACKAGING}" "${page}")
    file(STRINGS "${page}" title REGEX "^\\.TH ")
    if(NOT title MATCHES "\"physics-quiz ${version}\"")
        list(APPEND wrong "${name}: the title line names no \"physics-quiz ${VERSION}\": ${title}")
    endif()
    file(STRINGS "${page}" quoted REGEX "(physics-quiz|quiz-check|physics-quiz-teacher) [0-9]+\\.[0-9]+")
    foreach(line IN LISTS quoted)
        string(REGEX MATCHALL "(physics-quiz|quiz-check|physics-quiz-teacher) [0-9][0-9.]*[0-9]"
               versions "${line}")
        foreach(each IN LISTS versions)
            if(NOT each MATCHES " ${version}$")
                list(APPEND wrong "${name}: \"${each}\", not ${VERSION}")
            endif()
        endforeach()
    endforeach()
endforeach()

file(GLOB metainfo "${PACKAGING}/*.metainfo.xml")
list(LENGTH metainfo metainfo_count)
if(metainfo_count EQUAL 0)
    list(APPEND wrong "no AppStream file in ${PACKAGING}")
endif()
foreach(file IN LISTS metainfo)
    get_filename_component(name "${file}" NAME)
    file(READ "${file}" text)
    # The newest release comes first.
    if(NOT text MATCHES "<release [^>]*version=\"([^\"]*)\"")
        list(APPEND wrong "${name}: no release")
    elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
        list(APPEND wrong "${name}: the newest release is ${CMAKE_MATCH_1}, not ${VERSION}")
    endif()
endforeach()

file(STRINGS "${PACKAGING}/changelog" newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^physics-quiz \\(${version}\\) ")
    list(APPEND wrong "changelog: the newest entry is \"${newest}\", not ${VERSION}")
endif()

if(wrong)
    list(JOIN wrong "\n  " message)
    message(FATAL_ERROR "The package does not say the project's version ${VERSION}:\n  ${message}")
endif()
list(LENGTH pages pages_checked)
message(STATUS "${pages_checked} man pages, ${metainfo_count} AppStream file(s) and the changelog say ${VERSION}")
