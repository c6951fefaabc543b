# Each file of the page also as FILE.br (brotli -q 11) and FILE.gz (gzip -9 -n), made once at build
# time, for a server that sends them as they are (web/serve.mjs does) rather than compressing them at
# each request:
#   cmake -DDIR=<site> -DBROTLI=<brotli> -DGZIP=<gzip> -P Compress.cmake
# The pictures and sounds are compressed already and get no copies; of the rest, a copy is kept
# where it is smaller than its file. A copy whose file is gone is removed.
cmake_minimum_required(VERSION 3.25)
foreach(var DIR BROTLI GZIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "Compress.cmake needs -D${var}=...")
  endif()
endforeach()

file(GLOB_RECURSE copies "${DIR}/*.br" "${DIR}/*.gz")
foreach(copy IN LISTS copies)
  string(REGEX REPLACE "\\.(br|gz)$" "" original "${copy}")
  if(NOT EXISTS "${original}")
    file(REMOVE "${copy}")
  endif()
endforeach()

file(GLOB_RECURSE files "${DIR}/*")
list(FILTER files EXCLUDE REGEX "\\.(br|gz|png|webp|jpe?g|gif|ogg|mp3|woff2?)$")
foreach(f IN LISTS files)
  file(SIZE "${f}" size)
  foreach(kind br gz)
    set(copy "${f}.${kind}")
    if(EXISTS "${copy}" AND NOT "${f}" IS_NEWER_THAN "${copy}")
      continue()
    endif()
    if(kind STREQUAL "br")
      # -n: a copy dated now, not with the file's own time rounded down to the second (which a
      # server comparing the two would take for an older copy, and never send).
      execute_process(COMMAND "${BROTLI}" -q 11 -f -n -o "${copy}" "${f}" RESULT_VARIABLE rc)
    else()
      execute_process(COMMAND "${GZIP}" -9 -n -c "${f}" OUTPUT_FILE "${copy}" RESULT_VARIABLE rc)
    endif()
    if(NOT rc EQUAL 0)
      file(REMOVE "${copy}")
      message(FATAL_ERROR "could not compress ${f} (${kind})")
    endif()
    file(SIZE "${copy}" packed)
    if(NOT packed LESS size)
      file(REMOVE "${copy}")
    else()
      # Readable by all, as the file is: brotli may leave its copy readable by its owner only, which a
      # static host serving as another user could not send.
      file(CHMOD "${copy}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
  endforeach()
endforeach()
