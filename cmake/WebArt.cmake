# The page's art, made from the baked art folder (cmake -P, run by the web build):
#   cmake -DSRC=<baked assets> -DDST=<page assets> -DCWEBP=<cwebp> -P WebArt.cmake
# Each sheet becomes a WebP picture (lossy colour, a third of the PNG's size or less, where a page is
# downloaded), the sprite index names those files, and the sounds are copied.
# The icon is not among them: it is the page's own icon, beside the page.
cmake_minimum_required(VERSION 3.25)
foreach(var SRC DST CWEBP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "WebArt.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT EXISTS "${SRC}/sprites.index")
  message(FATAL_ERROR "No baked art in ${SRC}")
endif()
file(MAKE_DIRECTORY "${DST}")

file(GLOB sheets RELATIVE "${SRC}" "${SRC}/*.png")
list(REMOVE_ITEM sheets posy.png)
set(made)
foreach(sheet IN LISTS sheets)
  string(REGEX REPLACE "\\.png$" ".webp" out "${sheet}")
  list(APPEND made "${out}")
  if("${SRC}/${sheet}" IS_NEWER_THAN "${DST}/${out}")
    # The flowers are drawn at most at their sheet's size (128 px a tile at twice the 1920 x 1080
    # canvas's density, 104 px on a phone held sideways): there quality 80 and a near-lossless alpha
    # (no more than 2 levels off) look as the PNG does, at three quarters of the bytes of quality 85
    # with a lossless alpha. The interface sheets, with their lettering and fine edges, keep that.
    if(sheet MATCHES "^flowers-")
      set(quality -q 80 -alpha_q 75 -m 6)
    else()
      set(quality -q 85 -alpha_q 100 -m 4)
    endif()
    execute_process(COMMAND "${CWEBP}" -quiet ${quality} "${SRC}/${sheet}" -o "${DST}/${out}"
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      file(REMOVE "${DST}/${out}")
      message(FATAL_ERROR "cwebp could not convert ${SRC}/${sheet}")
    endif()
  endif()
endforeach()
# Whatever else is there (the sheets of an earlier bake, PNG sheets) would go into the page too.
file(GLOB old RELATIVE "${DST}" "${DST}/*.webp" "${DST}/*.png")
foreach(f IN LISTS old)
  if(NOT f IN_LIST made)
    file(REMOVE "${DST}/${f}")
  endif()
endforeach()

# The index: the second field of each sprite line is its sheet's file.
file(STRINGS "${SRC}/sprites.index" lines)
set(index "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^([^# ][^ ]*) ([^ ]+)\\.png " "\\1 \\2.webp " line "${line}")
  string(APPEND index "${line}\n")
endforeach()
file(WRITE "${DST}/sprites.index.new" "${index}")
file(COPY_FILE "${DST}/sprites.index.new" "${DST}/sprites.index" ONLY_IF_DIFFERENT)
file(REMOVE "${DST}/sprites.index.new")

if(EXISTS "${SRC}/sounds")
  file(REMOVE_RECURSE "${DST}/sounds")
  file(COPY "${SRC}/sounds" DESTINATION "${DST}")
endif()
