# The page's art, made from the baked art folder (cmake -P, run by the web build):
#   cmake -DSRC=<baked assets> -DDST=<page assets> -DCWEBP=<cwebp> [-DTABLES=<posy-tables>] -P WebArt.cmake
# Each sheet becomes a WebP picture (lossy colour, a third of the PNG's size or less, where a page is
# downloaded) and the sprite index names those files. The sounds stay out: the page makes them
# itself after its first frame (Content::synthesiseNextSound).
# The icon is not among them: it is the page's own icon, beside the page.
#
# The art is then split in two: DST/first holds what the menu draws (the sheets of the "ui/", "icon/"
# and "menu/" sprites: the menu's flowers are its own copies) and the index, preloaded with the page;
# DST/streamed the rest, which the page downloads after its first frame. Run again after the link,
#   cmake -DSTREAMED=<DST/streamed> -DSITE=<site> -DFONT=<bold font> -P WebArt.cmake
# copies the streamed files into the site and writes site/files.json, the list of them with their
# sizes in the order the page fetches them: the sheets of the classic flowers and of what every board
# draws ("play/"), the bold font, the break-ice tables (ice-tables.txt, written there by the build),
# then the other sheets.
cmake_minimum_required(VERSION 3.25)
if(DEFINED SITE)
  file(GLOB sheets RELATIVE "${STREAMED}" "${STREAMED}/*.webp")
  file(STRINGS "${STREAMED}/first-sheet.txt" first)
  list(REMOVE_ITEM sheets ${first})
  set(order)
  foreach(f IN LISTS first)
    list(APPEND order "assets/${f}")
  endforeach()
  get_filename_component(font_name "${FONT}" NAME)
  file(COPY "${FONT}" DESTINATION "${SITE}/fonts")
  list(APPEND order "fonts/${font_name}")
  if(EXISTS "${STREAMED}/ice-tables.txt")
    list(APPEND order "assets/ice-tables.txt")
  endif()
  foreach(f IN LISTS sheets)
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
    # The flowers (and the menu's copies of them) are drawn at about their sheet's size (112 px baked
    # for the page; 104 px on a phone held sideways, 128 upright): there colour quality 65 and an
    # alpha of quality 60, filtered, look as the PNG does (the soft shadow under each flower kept;
    # 34.5 dB against the PNG over the tile's card colour), at two thirds of the bytes of quality 80
    # with alpha 75. The interface sheets, with their large panels whose wide soft
    # shadows show rings under a quantised alpha, keep a lossless (filtered) alpha; their colour at
    # quality 75 (38.5 dB against the PNG over the menu's ground, 40.5 at 85; side by side at twice
    # the size the two cannot be told apart) takes 14 KB less of the menu's first frame.
    if(sheet MATCHES "^(flowers|menu)-")
      set(quality -q 65 -alpha_q 60 -alpha_filter best -m 6)
    else()
      set(quality -q 75 -alpha_q 100 -alpha_filter best -m 6)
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

file(REMOVE_RECURSE "${DST}/sounds")

# What the menu draws goes with the page; the rest is streamed.
file(REMOVE_RECURSE "${DST}/first" "${DST}/streamed")
file(MAKE_DIRECTORY "${DST}/first" "${DST}/streamed")
set(menu_sheets)
set(classic_sheets)
foreach(line IN LISTS lines)
  if(line MATCHES "^(ui|icon|menu)/[^ ]* ([^ ]+)\\.png ")
    list(APPEND menu_sheets "${CMAKE_MATCH_2}.webp")
  elseif(line MATCHES "^(flower/classic|play)/[^ ]* ([^ ]+)\\.png ")
    list(APPEND classic_sheets "${CMAKE_MATCH_2}.webp")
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
list(JOIN classic_sheets "\n" first_text)
file(WRITE "${DST}/streamed/first-sheet.txt" "${first_text}\n")
# The break-ice tables, written by the posy-tables given as TABLES.
if(DEFINED TABLES)
  execute_process(COMMAND "${TABLES}" text "${DST}/streamed/ice-tables.txt" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${TABLES} could not write the break-ice tables")
  endif()
endif()

# The page's module packs the first files and its site copies the rest: art.stamp changes (and the
# page is linked again) only when a file of the art does.
set(stamp "")
file(GLOB_RECURSE art_files RELATIVE "${DST}" "${DST}/first/*" "${DST}/streamed/*")
list(SORT art_files)
foreach(f IN LISTS art_files)
  file(SHA256 "${DST}/${f}" sum)
  string(APPEND stamp "${sum} ${f}\n")
endforeach()
file(WRITE "${DST}/art.stamp.new" "${stamp}")
file(COPY_FILE "${DST}/art.stamp.new" "${DST}/art.stamp" ONLY_IF_DIFFERENT)
file(REMOVE "${DST}/art.stamp.new")
