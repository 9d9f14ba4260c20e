# SPDX-License-Identifier: MIT
# Writes the release notes (NEWS.md) as a Debian changelog, for the package's changelog.gz.
#
#   cmake -DNEWS=NEWS.md -DOUTPUT=changelog -DPACKAGE=name -DMAINTAINER="Name <address>" -P ...
#
# Each section headed "## VERSION (YYYY-MM-DD)" becomes one entry, its "- " items the entry's
# "* " items; the "Unreleased" section is left out, as it is in no released package.

file(STRINGS "${NEWS}" lines)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(days Sun Mon Tue Wed Thu Fri Sat)
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)  # for the day of the week, Sakamoto's method

# The RFC 2822 date of midnight UTC on YEAR-MONTH-DAY, in `out`.
function(rfc2822_date year month day out)
  math(EXPR m "${month} - 1")
  list(GET month_offsets ${m} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  list(GET days ${weekday} dayname)
  list(GET months ${m} monthname)
  math(EXPR d "${day}")
  set(${out} "${dayname}, ${d} ${monthname} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

set(text "")
set(trailer "")
set(in_release FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^## ([0-9][^ ]*) \\(([0-9]+)-([0-9]+)-([0-9]+)\\)$")
    string(APPEND text "${trailer}")
    set(version ${CMAKE_MATCH_1})
    rfc2822_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} date)
    string(APPEND text "${PACKAGE} (${version}) unstable; urgency=medium\n\n")
    set(trailer "\n -- ${MAINTAINER}  ${date}\n\n")
    set(in_release TRUE)
  elseif(line MATCHES "^#")
    string(APPEND text "${trailer}")
    set(trailer "")
    set(in_release FALSE)
  elseif(in_release AND line MATCHES "^- (.*)$")
    string(APPEND text "  * ${CMAKE_MATCH_1}\n")
  elseif(in_release AND line MATCHES "^  (.*)$")
    string(APPEND text "    ${CMAKE_MATCH_1}\n")
  elseif(in_release AND NOT line STREQUAL "")
    string(APPEND text "  * ${line}\n")
  endif()
endforeach()
string(APPEND text "${trailer}")
string(STRIP "${text}" text)
file(WRITE "${OUTPUT}" "${text}\n")
