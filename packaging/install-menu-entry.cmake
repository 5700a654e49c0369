# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the menu entry and its working folder, the folder the program
# starts in from the menu, with the two variants of QUIZ_VARIANTS_DIR in it.
# The folder holds the files an administrator replaces, so it lives where such
# files live: /etc/physics-quiz under the prefix /usr, as in the Debian
# package, and <prefix>/etc/physics-quiz under any other prefix; the menu
# entry's Path names it. Run at install time, after QUIZ_APP_ID,
# QUIZ_MENU_ENTRY, QUIZ_APPLICATIONS_DIR and QUIZ_VARIANTS_DIR are set.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(folder /etc/physics-quiz)
else()
    set(folder "${CMAKE_INSTALL_PREFIX}/etc/physics-quiz")
endif()
file(INSTALL "${QUIZ_VARIANTS_DIR}/variant1.txt" "${QUIZ_VARIANTS_DIR}/variant2.txt"
     DESTINATION "${folder}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

file(READ "${QUIZ_MENU_ENTRY}" entry)
string(REPLACE "\nPath=/etc/physics-quiz\n" "\nPath=${folder}\n" entry "${entry}")
set(installed "${CMAKE_INSTALL_PREFIX}/${QUIZ_APPLICATIONS_DIR}/${QUIZ_APP_ID}.desktop")
message(STATUS "Installing: $ENV{DESTDIR}${installed}")
file(WRITE "$ENV{DESTDIR}${installed}" "${entry}")
file(CHMOD "$ENV{DESTDIR}${installed}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
