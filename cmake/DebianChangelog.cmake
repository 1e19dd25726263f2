# Writes the package's Debian changelog from the releases listed in the
# software-centre metainfo, so that each release's notes are written once.
# Every <release> becomes one entry, newest first as the metainfo lists them:
# its version with the Debian revision, each <p> and <li> of its description
# as an item, signed by the maintainer on the release's date.
#
# cmake -DMETAINFO=FILE -DVERSION=X.Y.Z -DREVISION=N -DMAINTAINER="Name <mail>"
#       -DOUTPUT=FILE -P DebianChangelog.cmake
#
# The newest release must be VERSION: a package whose changelog does not
# describe it would tell the player nothing about what they installed.
cmake_minimum_required(VERSION 3.25)

foreach(arg METAINFO VERSION REVISION MAINTAINER OUTPUT)
  if(NOT DEFINED ${arg} OR "${${arg}}" STREQUAL "")
    message(FATAL_ERROR "DebianChangelog.cmake: ${arg} is not given")
  endif()
endforeach()

file(READ "${METAINFO}" xml)
# A semicolon in a note would split CMake's lists; it travels as this
# character (which XML text cannot hold) and is put back on writing.
string(ASCII 31 semicolon)
string(REPLACE ";" "${semicolon}" xml "${xml}")

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(weekdays Sun Mon Tue Wed Thu Fri Sat)
# The date as the changelog wants it: "Thu, 17 Dec 2026 00:00:00 +0000".
# The weekday by Sakamoto's method (0 is Sunday).
function(changelog_date iso out)
  if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])")
    message(FATAL_ERROR "${METAINFO}: release date '${iso}' is not YYYY-MM-DD")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${index} month_name)
  set(${out} "${weekday_name}, ${CMAKE_MATCH_3} ${month_name} ${year} 00:00:00 +0000"
      PARENT_SCOPE)
endfunction()

# The item text as plain words: tags gone, spaces collapsed, entities read.
function(plain_text markup out)
  string(REGEX REPLACE "<[^>]*>" "" text "${markup}")
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  string(STRIP "${text}" text)
  # The entities' own semicolons travel as ${semicolon} too; &amp; last.
  string(REPLACE "&lt${semicolon}" "<" text "${text}")
  string(REPLACE "&gt${semicolon}" ">" text "${text}")
  string(REPLACE "&quot${semicolon}" "\"" text "${text}")
  string(REPLACE "&apos${semicolon}" "'" text "${text}")
  string(REPLACE "&amp${semicolon}" "&" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# "  * " and the item's words, wrapped to lines of at most 78 characters.
function(changelog_item text out)
  string(REPLACE " " ";" words "${text}")
  set(result "")
  set(line "  *")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(length GREATER 78 AND NOT line MATCHES "^ *\\*?$")
      string(APPEND result "${line}\n")
      set(line "   ")
    endif()
    string(APPEND line " ${word}")
  endforeach()
  set(${out} "${result}${line}\n" PARENT_SCOPE)
endfunction()

set(changelog "")
set(rest "${xml}")
set(count 0)
while(TRUE)
  string(FIND "${rest}" "<release " start)
  if(start EQUAL -1)
    break()
  endif()
  string(SUBSTRING "${rest}" ${start} -1 rest)
  string(FIND "${rest}" ">" tag_end)
  string(SUBSTRING "${rest}" 0 ${tag_end} tag)
  math(EXPR after_tag "${tag_end} + 1")
  string(SUBSTRING "${rest}" ${after_tag} -1 rest)
  set(body "")
  if(NOT tag MATCHES "/$") # <release .../> has no notes
    string(FIND "${rest}" "</release>" body_end)
    if(body_end EQUAL -1)
      message(FATAL_ERROR "${METAINFO}: a <release> is not closed")
    endif()
    string(SUBSTRING "${rest}" 0 ${body_end} body)
    string(SUBSTRING "${rest}" ${body_end} -1 rest)
  endif()

  if(NOT tag MATCHES "version=\"([^\"]+)\"")
    message(FATAL_ERROR "${METAINFO}: a <release> has no version")
  endif()
  set(release_version "${CMAKE_MATCH_1}")
  if(count EQUAL 0 AND NOT release_version STREQUAL VERSION)
    message(FATAL_ERROR "${METAINFO}: the newest release is ${release_version}, "
                        "the version being built is ${VERSION}; list the release first")
  endif()
  if(NOT tag MATCHES "date=\"([^\"]+)\"")
    message(FATAL_ERROR "${METAINFO}: release ${release_version} has no date")
  endif()
  changelog_date("${CMAKE_MATCH_1}" date)

  # Each paragraph or list item ends a piece; a piece's text starts after
  # its last plain <p> or <li>. Translated ones (<p xml:lang="...">) have no
  # plain tag and are left out.
  set(items "")
  string(REGEX REPLACE "</(p|li)>" ";" pieces "${body}")
  foreach(piece IN LISTS pieces)
    if(NOT piece MATCHES "<(p|li)>")
      continue()
    endif()
    string(REGEX REPLACE "^.*<(p|li)>" "" piece "${piece}")
    plain_text("${piece}" text)
    if(NOT text STREQUAL "")
      changelog_item("${text}" item)
      string(APPEND items "${item}")
    endif()
  endforeach()
  if(items STREQUAL "")
    set(items "  * Release ${release_version}.\n")
  endif()

  if(count GREATER 0)
    string(APPEND changelog "\n")
  endif()
  string(APPEND changelog "gyrandel (${release_version}-${REVISION}) unstable; urgency=medium\n\n"
                          "${items}\n -- ${MAINTAINER}  ${date}\n")
  math(EXPR count "${count} + 1")
endwhile()

if(count EQUAL 0)
  message(FATAL_ERROR "${METAINFO}: no <release> to write the changelog from")
endif()
string(REPLACE "${semicolon}" ";" changelog "${changelog}")
file(WRITE "${OUTPUT}" "${changelog}")
