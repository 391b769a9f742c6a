# The web build (emcmake): the same game code (cmake/sources.cmake) on the browser's
# back-end, and the page.
# scripts/web.sh runs it; the host tools (text tables) come from KOBBEL_HOST_TOOLS.
set(KOBBEL_WEB ${CMAKE_SOURCE_DIR}/src/platform/web)
set(KOBBEL_HOST_TOOLS "" CACHE PATH "Folder with the host's embed_shift_jis and cp932_table")
set(KOBBEL_NLOHMANN_INCLUDE /usr/include CACHE PATH "Folder that holds nlohmann/json.hpp")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_compile_options(-Wall -Wextra)
# Only the JSON library's folder, not the host's whole include tree.
set(KOBBEL_GENERATED ${CMAKE_BINARY_DIR}/generated)
set(KOBBEL_STB_INCLUDE /usr/include CACHE PATH "Folder that holds stb/stb_image.h")
file(MAKE_DIRECTORY ${KOBBEL_GENERATED}/story ${KOBBEL_GENERATED}/records ${KOBBEL_GENERATED}/json
  ${KOBBEL_GENERATED}/stb)
file(CREATE_LINK ${KOBBEL_NLOHMANN_INCLUDE}/nlohmann ${KOBBEL_GENERATED}/json/nlohmann SYMBOLIC)
file(CREATE_LINK ${KOBBEL_STB_INCLUDE}/stb ${KOBBEL_GENERATED}/stb/stb SYMBOLIC)

# --- Texts and the CP932 table, made by the host's tools -----------------------------
set(KOBBEL_TEXT_HEADERS)
foreach(table ${KOBBEL_TEXT_TABLES})
  get_filename_component(name ${table} NAME)
  add_custom_command(
    OUTPUT ${KOBBEL_GENERATED}/${table}.h
    COMMAND ${KOBBEL_HOST_TOOLS}/embed_shift_jis ${KOBBEL_TEXT_OPTIONS_${name}}
            ${CMAKE_SOURCE_DIR}/src/${table}.tsv ${KOBBEL_GENERATED}/${table}.h
    DEPENDS ${CMAKE_SOURCE_DIR}/src/${table}.tsv
    VERBATIM)
  list(APPEND KOBBEL_TEXT_HEADERS ${KOBBEL_GENERATED}/${table}.h)
endforeach()
add_custom_command(
  OUTPUT ${KOBBEL_GENERATED}/cp932_table.h
  COMMAND ${KOBBEL_HOST_TOOLS}/cp932_table ${KOBBEL_GENERATED}/cp932_table.h
  DEPENDS ${KOBBEL_HOST_TOOLS}/cp932_table
  VERBATIM)

# --- Platform, game and trace session (the lists in sources.cmake) --------------------
# The trace's back-end, whose image sizes come from stb_image here, not SDL_image.
set(KOBBEL_WEB_HEADLESS_SOURCES ${KOBBEL_HEADLESS_SOURCES})
list(REMOVE_ITEM KOBBEL_WEB_HEADLESS_SOURCES src/platform/sdl/image_files.cpp)
add_library(kobbel_platform STATIC ${KOBBEL_PLATFORM_SOURCES}
  ${KOBBEL_WEB_HEADLESS_SOURCES}
  ${KOBBEL_GENERATED}/cp932_table.h)
target_include_directories(kobbel_platform PUBLIC src ${KOBBEL_UTFCPP_INCLUDE} PRIVATE ${KOBBEL_GENERATED})

add_library(kobbel_game STATIC ${KOBBEL_GAME_SOURCES} ${KOBBEL_TEXT_HEADERS})
target_include_directories(kobbel_game PUBLIC src ${KOBBEL_GENERATED})
target_link_libraries(kobbel_game PUBLIC kobbel_platform)

# What the front-ends share.
add_library(kobbel_options STATIC ${KOBBEL_OPTIONS_SOURCES})
target_link_libraries(kobbel_options PUBLIC kobbel_game)

# The compositor, with images decoded by stb_image and text lines from the text-lines file.
add_library(kobbel_platform_compositor STATIC ${KOBBEL_COMPOSITOR_SOURCES}
  ${KOBBEL_PACKED_PICTURE_SOURCES} src/platform/compositor/stb_image_files.cpp)
target_include_directories(kobbel_platform_compositor PRIVATE ${KOBBEL_GENERATED}/stb)
target_link_libraries(kobbel_platform_compositor PUBLIC kobbel_platform)

# Every line of text the game draws, rasterised by the desktop's own rasteriser (the host's
# kobbel-text-lines), so that the browser draws the desktop's pixels.
set(KOBBEL_TEXT_LINES ${CMAKE_BINARY_DIR}/text-lines.z)
add_custom_command(OUTPUT ${KOBBEL_TEXT_LINES}
  COMMAND ${KOBBEL_HOST_TOOLS}/kobbel-text-lines ${KOBBEL_TEXT_LINES}
          ${CMAKE_SOURCE_DIR}/src/story/story_texts.tsv ${CMAKE_SOURCE_DIR}/src/story/story_texts_en.tsv
  DEPENDS ${KOBBEL_HOST_TOOLS}/kobbel-text-lines ${CMAKE_SOURCE_DIR}/src/story/story_texts.tsv
          ${CMAKE_SOURCE_DIR}/src/story/story_texts_en.tsv
  VERBATIM)
add_custom_target(kobbel_text_lines DEPENDS ${KOBBEL_TEXT_LINES})

# The web front-end, with the trace session for the page's trace mode.
add_executable(kobbel src/web/main.cpp ${KOBBEL_SESSION_SOURCES} ${KOBBEL_WEB}/backend.cpp
  ${KOBBEL_WEB}/browser.cpp ${KOBBEL_WEB}/page_exports.cpp
  ${KOBBEL_WEB}/keys.cpp)
target_include_directories(kobbel PRIVATE ${KOBBEL_GENERATED}/json)
target_link_libraries(kobbel PRIVATE kobbel_options kobbel_platform_compositor)
add_dependencies(kobbel kobbel_text_lines)
set(KOBBEL_CONTENT ${CMAKE_SOURCE_DIR}/content)
file(GLOB_RECURSE KOBBEL_CONTENT_FILES CONFIGURE_DEPENDS ${KOBBEL_CONTENT}/*)
target_link_options(kobbel PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString,ccall] -sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_kobbelPictureRect,_kobbelRecords]
  --pre-js ${KOBBEL_WEB}/backend.js
  # The movie goes as a video of its own, fetched when it plays.
  "SHELL:--preload-file ${KOBBEL_CONTENT}@/content" "SHELL:--exclude-file *.mpg"
  "SHELL:--exclude-file README.md"
  "SHELL:--preload-file ${KOBBEL_TEXT_LINES}@/text-lines.z")
set_target_properties(kobbel PROPERTIES SUFFIX .js
  LINK_DEPENDS "${KOBBEL_WEB}/backend.js;${KOBBEL_CONTENT_FILES};${KOBBEL_TEXT_LINES}")

# --- The page and what it loads beside the game ----------------------------------------
set(KOBBEL_PAGE_FILES index.html page.css manifest.webmanifest service-worker.js
  words.js settings.js layout.js sound.js controls.js trace.js loading.js)
set(KOBBEL_PAGE_OUTPUTS)
foreach(file ${KOBBEL_PAGE_FILES})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${KOBBEL_WEB}/page/${file} ${CMAKE_BINARY_DIR}/${file}
    DEPENDS ${KOBBEL_WEB}/page/${file} VERBATIM)
  list(APPEND KOBBEL_PAGE_OUTPUTS ${CMAKE_BINARY_DIR}/${file})
endforeach()
# The icons: the tab's, the home screen's (192, 512) and a maskable one, whose picture
# keeps inside the middle 80% a launcher may crop it to. The picture is pixel art, so it
# is enlarged by whole pixels.
set(KOBBEL_ICONS ${CMAKE_BINARY_DIR}/icons/192.png ${CMAKE_BINARY_DIR}/icons/512.png
  ${CMAKE_BINARY_DIR}/icons/maskable-512.png)
add_custom_command(OUTPUT ${KOBBEL_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/dist/icons/64.png
          ${CMAKE_SOURCE_DIR}/dist/icons/128.png ${CMAKE_SOURCE_DIR}/dist/icons/256.png
          ${CMAKE_BINARY_DIR}/icons/
  COMMAND ffmpeg -v error -y -i ${CMAKE_SOURCE_DIR}/dist/icons/256.png -vf scale=192:192:flags=lanczos
          ${CMAKE_BINARY_DIR}/icons/192.png
  COMMAND ffmpeg -v error -y -i ${CMAKE_SOURCE_DIR}/dist/icons/256.png -vf scale=512:512:flags=neighbor
          ${CMAKE_BINARY_DIR}/icons/512.png
  COMMAND ffmpeg -v error -y -f lavfi -i color=black:s=512x512 -i ${CMAKE_SOURCE_DIR}/dist/icons/64.png
          -filter_complex [1]scale=320:320:flags=neighbor[icon]\;[0][icon]overlay=96:96,format=rgb24
          -frames:v 1 ${CMAKE_BINARY_DIR}/icons/maskable-512.png
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/icons/256.png ${CMAKE_SOURCE_DIR}/dist/icons/64.png VERBATIM)
# The movie and the music in forms every current browser plays (see backend.js).
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/media.stamp
  COMMAND ${KOBBEL_WEB}/make_media.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/media.stamp
  DEPENDS ${KOBBEL_WEB}/make_media.sh ${KOBBEL_CONTENT_FILES}
  VERBATIM)
# What the page checks the downloads against.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/build-info.js
  COMMAND ${KOBBEL_WEB}/make_build_info.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
  DEPENDS kobbel ${CMAKE_BINARY_DIR}/media.stamp ${KOBBEL_WEB}/make_build_info.sh ${KOBBEL_PAGE_OUTPUTS}
          ${KOBBEL_ICONS}
  VERBATIM)
add_custom_target(kobbel_page ALL DEPENDS ${KOBBEL_PAGE_OUTPUTS} ${KOBBEL_ICONS}
  ${CMAKE_BINARY_DIR}/media.stamp ${CMAKE_BINARY_DIR}/build-info.js)
