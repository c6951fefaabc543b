# The page's art, made from the baked art folder (cmake -P, run by the web build):
#   cmake -DSRC=<baked assets> -DDST=<page assets> -DCWEBP=<cwebp> -P WebArt.cmake
# Each sheet becomes a WebP picture (lossy colour, a third of the PNG's size or less, where a page is
# downloaded), the sprite index names those files, and the sounds are copied.
# The icon is not among them: it is the page's own icon, beside the page.
#
# The art is then split in two: DST/first holds what the menu draws (the sheets of the "ui/", "icon/"
# and "menu/" sprites: the menu's flowers are its own copies) and the index, preloaded with the page;
# DST/streamed the rest, which the page downloads after its first frame. Run again after the link,
#   cmake -DSTREAMED=<DST/streamed> -DSITE=<site> -DFONT=<bold font> -P WebArt.cmake
# copies the streamed files into the site and writes site/files.json, the list of them with their
# sizes in the order the page fetches them: the classic flowers' sheet, the bold font, the sounds,
# then the other sheets.
cmake_minimum_required(VERSION 3.25)
if(DEFINED SITE)
  file(GLOB sheets RELATIVE "${STREAMED}" "${STREAMED}/*.webp")
  file(GLOB sounds RELATIVE "${STREAMED}" "${STREAMED}/sounds/*")
  file(STRINGS "${STREAMED}/first-sheet.txt" first)
  list(REMOVE_ITEM sheets ${first})
  set(order)
  foreach(f IN LISTS first)
    list(APPEND order "assets/${f}")
  endforeach()
  get_filename_component(font_name "${FONT}" NAME)
  file(COPY "${FONT}" DESTINATION "${SITE}/fonts")
  list(APPEND order "fonts/${font_name}")
  foreach(f IN LISTS sounds sheets)
    list(APPEND order "assets/${f}")
  endforeach()
  file(REMOVE_RECURSE "${SITE}/assets")
  file(COPY "${STREAMED}/" DESTINATION "${SITE}/assets" PATTERN "first-sheet.txt" EXCLUDE)
  set(json "{\n  \"streamed\": [\n")
  set(sep "")
  foreach(f IN LISTS order)
    file(SIZE "${SITE}/${f}" size)
    string(APPEND json "${sep}    {\"path\": \"${f}\", \"size\": ${size}}")
    set(sep ",\n")
  endforeach()
  string(APPEND json "\n  ]\n}\n")
  file(WRITE "${SITE}/files.json" "${json}")
  return()
endif()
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

# What the menu draws goes with the page; the rest is streamed.
file(REMOVE_RECURSE "${DST}/first" "${DST}/streamed")
file(MAKE_DIRECTORY "${DST}/first" "${DST}/streamed")
set(menu_sheets)
set(classic_sheets)
foreach(line IN LISTS lines)
  if(line MATCHES "^(ui|icon|menu)/[^ ]* ([^ ]+)\\.png ")
    list(APPEND menu_sheets "${CMAKE_MATCH_2}.webp")
  elseif(line MATCHES "^flower/classic/[^ ]* ([^ ]+)\\.png ")
    list(APPEND classic_sheets "${CMAKE_MATCH_1}.webp")
  endif()
endforeach()
list(REMOVE_DUPLICATES menu_sheets)
list(REMOVE_DUPLICATES classic_sheets)
list(REMOVE_ITEM classic_sheets ${menu_sheets})
file(COPY "${DST}/sprites.index" DESTINATION "${DST}/first")
foreach(f IN LISTS made)
  if(f IN_LIST menu_sheets)
    file(COPY "${DST}/${f}" DESTINATION "${DST}/first")
  else()
    file(COPY "${DST}/${f}" DESTINATION "${DST}/streamed")
  endif()
endforeach()
if(EXISTS "${DST}/sounds")
  file(COPY "${DST}/sounds" DESTINATION "${DST}/streamed")
endif()
list(JOIN classic_sheets "\n" first_text)
file(WRITE "${DST}/streamed/first-sheet.txt" "${first_text}\n")
