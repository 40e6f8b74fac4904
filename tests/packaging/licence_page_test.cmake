# SPDX-License-Identifier: MIT
# The setup's licence page made from LICENSE: the same words, each
# paragraph of LICENSE on one line of its own between blank lines, and
# Windows line ends.
# Usage: cmake -DSOURCE=TREE -DPAGE=SCRATCH_FILE -P licence_page_test.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DLICENCE=${SOURCE}/LICENSE -DPAGE=${PAGE}
    -P ${SOURCE}/packaging/windows/LicencePage.cmake COMMAND_ERROR_IS_FATAL ANY)
file(READ ${SOURCE}/LICENSE licence)
# file(READ) drops the CR of each CR LF; the bytes read as hex keep them.
file(READ ${PAGE} page)
file(READ ${PAGE} page_hex HEX)

string(REGEX MATCHALL "[^\r\n]+" licence_lines "${licence}")
string(REGEX MATCHALL "[^ \r\n]+" licence_words "${licence}")
string(REGEX MATCHALL "[^ \r\n]+" page_words "${page}")
if(NOT page_words STREQUAL licence_words)
    message(FATAL_ERROR "the licence page does not hold LICENSE's words in LICENSE's order")
endif()
string(LENGTH "${page_hex}" bytes)
string(LENGTH "${page}" characters)
string(REGEX MATCHALL "\n" line_ends "${page}")
list(LENGTH line_ends line_ends)
math(EXPR carriage_returns "${bytes} / 2 - ${characters}")
if(NOT carriage_returns EQUAL line_ends)
    message(FATAL_ERROR "the licence page has ${line_ends} line ends and ${carriage_returns} carriage returns")
endif()
# Count LICENSE's paragraphs: runs of lines between blank lines.
string(REGEX REPLACE "\n[ \t]*\n[\n \t]*" "\r" marked "${licence}")
string(STRIP "${marked}" marked)
string(REGEX MATCHALL "\r" breaks "${marked}")
list(LENGTH breaks paragraphs)
math(EXPR paragraphs "${paragraphs} + 1")
string(REGEX MATCHALL "[^\n]+" page_lines "${page}")
list(LENGTH page_lines lines)
if(NOT lines EQUAL paragraphs)
    message(FATAL_ERROR "the licence page has ${lines} lines of text for LICENSE's ${paragraphs} paragraphs")
endif()
if(NOT page MATCHES "^[^\n]+\n(\n[^\n]+\n)*$")
    message(FATAL_ERROR "the licence page's paragraphs are not one line each, one blank line apart")
endif()
list(LENGTH licence_lines licence_line_count)
message(STATUS "LICENSE's ${licence_line_count} lines are ${paragraphs} paragraphs on the licence page")
