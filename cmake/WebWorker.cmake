# The page's service worker for one build (cmake -P, run by the web build after every file of the
# page is in place):
#   cmake -DSITE=<build/web/site> -DWORKER=<web/sw.js> -P WebWorker.cmake
# writes SITE/sw.js: the worker with the build's name ("posy-" and the start of a SHA-256 over every
# file's name and contents) and the list of the files it keeps, each with its own SHA-256, so that the
# worker checks every file it stores against the build. The list is every file under SITE but the
# worker itself and the compressed copies (.br, .gz) a server picks in place of a file: a file added
# to the page is kept without a word here.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED SITE OR NOT DEFINED WORKER)
  message(FATAL_ERROR "usage: cmake -DSITE=<site folder> -DWORKER=<web/sw.js> -P WebWorker.cmake")
endif()
if(NOT EXISTS "${SITE}/index.html")
  message(FATAL_ERROR "No page in ${SITE}")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(SORT files)
set(entries "")
set(summary "")
foreach(f IN LISTS files)
  if(f MATCHES "^sw\\.js" OR f MATCHES "\\.(br|gz)$")
    continue()
  endif()
  # The names go into the worker as they are, as addresses relative to the page.
  if(NOT f MATCHES "^[A-Za-z0-9._/-]+$")
    message(FATAL_ERROR "The page's file \"${f}\" has a name the worker cannot list (letters, digits, . _ - / only)")
  endif()
  file(SHA256 "${SITE}/${f}" sha)
  string(APPEND entries "  [\"${f}\", \"${sha}\"],\n")
  string(APPEND summary "${f} ${sha}\n")
endforeach()
string(SHA256 build "${summary}")
string(SUBSTRING "${build}" 0 16 build)

file(READ "${WORKER}" worker)
foreach(line "const BUILD = \"posy-unbuilt\";" "const FILES = [];")
  string(FIND "${worker}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${WORKER} has no line '${line}' for the build to fill in")
  endif()
endforeach()
string(REPLACE "const BUILD = \"posy-unbuilt\";" "const BUILD = \"posy-${build}\";" worker "${worker}")
string(REPLACE "const FILES = [];" "const FILES = [\n${entries}];" worker "${worker}")
# Written only when it changes: an unchanged build keeps the worker the browser has.
file(WRITE "${SITE}/sw.js.new" "${worker}")
file(COPY_FILE "${SITE}/sw.js.new" "${SITE}/sw.js" ONLY_IF_DIFFERENT)
file(REMOVE "${SITE}/sw.js.new")
message(STATUS "The page's worker keeps build posy-${build}")
