# SPDX-License-Identifier: MIT
# The text of the setup's licence page, made from a licence file broken at
# about 80 columns: each paragraph on one line, so that the page wraps it
# once, to its own width, and Windows line ends.
# Usage: cmake -DLICENCE=FILE -DPAGE=FILE -P LicencePage.cmake
file(READ "${LICENCE}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(STRIP "${text}" text)
# A blank line ends a paragraph; the line ends inside one become spaces.
string(REGEX REPLACE "\n[ \t]*\n[\n \t]*" "\r" text "${text}")
string(REPLACE "\n" " " text "${text}")
string(REPLACE "\r" "\r\n\r\n" text "${text}")
file(WRITE "${PAGE}" "${text}\r\n")
