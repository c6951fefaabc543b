# The page's module in two parts (cmake -P, run by the web build right after the link):
#   cmake -DSITE=<build/web/site> -DNAMES=<the whole module kept aside> -DKEEP=<web/first-frame.txt>
#         -DWASM_SPLIT=<wasm-split> -P WebSplit.cmake
# The link leaves SITE/posy.wasm whole, with the functions' names. It goes to NAMES (outside the site:
# the page never downloads it; scripts/web profile and the size tables read it), and Binaryen's
# wasm-split cuts it into
#   SITE/posy.wasm           the functions KEEP names (what the menu's first frame runs) and every
#                            function that is not code (imports, the table's stand-ins for the rest);
#   SITE/posy.deferred.wasm  every other function, which the page fetches after the first frame.
# KEEP lists functions by name, one a line, as Binaryen writes them (its symbol maps; a line that
# starts with # is a comment): a function the list does not name, a new one among them, lands in the
# deferred part and works the same, only later; a name the list has but the module no longer does is
# passed over. Both parts carry the
# build's name (the start of a SHA-256 over the whole module) in the names of what they exchange,
# so that the page never joins a primary part to a deferred part of another build.
cmake_minimum_required(VERSION 3.25)
foreach(var SITE NAMES KEEP WASM_SPLIT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "WebSplit.cmake needs -D${var}=...")
  endif()
endforeach()
set(linked "${SITE}/posy.wasm")
if(NOT EXISTS "${linked}")
  message(FATAL_ERROR "No module at ${linked}")
endif()

# The list's lines that are names (not comments, not empty), for wasm-split.
file(READ "${KEEP}" keep)
string(REGEX REPLACE "(^|\n)#[^\n]*" "\\1" keep "${keep}")
get_filename_component(names_dir "${NAMES}" DIRECTORY)
set(keep_file "${names_dir}/first-frame.names")
file(WRITE "${keep_file}" "${keep}")

file(SHA256 "${linked}" build)
string(SUBSTRING "${build}" 0 16 build)
# Emscripten's modules use mutable globals and sign extension; the primary part exports its globals
# to the deferred one.
execute_process(
  COMMAND "${WASM_SPLIT}" "${linked}" --enable-mutable-globals --enable-sign-ext --quiet
          --keep-funcs "@${keep_file}" --placeholder-namespace "posy-rest-${build}" --import-namespace "posy-first-${build}"
          --placeholdermap -o1 "${SITE}/posy.wasm.part" -o2 "${SITE}/posy.deferred.wasm.part"
  RESULT_VARIABLE rc
  ERROR_VARIABLE err)
# Every name the list has but the module does not is a warning of its own: they are only counted.
string(REGEX MATCHALL "warning: function [^\n]* does not exist" gone "${err}")
string(REGEX REPLACE "warning: function [^\n]* does not exist\n?" "" err "${err}")
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  file(REMOVE "${SITE}/posy.wasm.part" "${SITE}/posy.deferred.wasm.part")
  message(FATAL_ERROR "wasm-split could not cut ${linked}: ${err}")
endif()
# A browser compiles a module on its main thread, where the page does if the game calls into the
# deferred part before it has arrived, only up to 8 MiB (Chromium).
file(SIZE "${SITE}/posy.deferred.wasm.part" deferred)
if(deferred GREATER 8388608)
  message(FATAL_ERROR "The deferred part of the module is ${deferred} bytes: a browser cannot compile more than 8 MiB at once on its main thread")
endif()
file(RENAME "${linked}" "${NAMES}")
# Which function each stand-in of the table stands for, beside the whole module: the page logs the
# stand-in that starts the rest early by its number.
file(RENAME "${SITE}/posy.wasm.part.placeholders" "${names_dir}/posy.placeholders")
file(RENAME "${SITE}/posy.wasm.part" "${SITE}/posy.wasm")
file(RENAME "${SITE}/posy.deferred.wasm.part" "${SITE}/posy.deferred.wasm")
file(SIZE "${SITE}/posy.wasm" primary)
list(LENGTH gone gone)
message(STATUS "The page's module, build ${build}: ${primary} bytes for the first frame, ${deferred} deferred"
        " (${gone} names of the first frame's list no longer in the module)")
