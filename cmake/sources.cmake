# The source lists that the desktop build (CMakeLists.txt) and the web build
# (cmake/web.cmake) share. A new file of the game, the platform's base or the session goes
# here once.

# UTF-8 is read and written with utfcpp (Debian's libutfcpp-dev, headers only), in every
# build: only its own folder, not the host's whole include tree.
set(KOBBEL_UTFCPP_INCLUDE /usr/include/utf8cpp CACHE PATH "Folder that holds utfcpp's utf8.h")
if(NOT EXISTS ${KOBBEL_UTFCPP_INCLUDE}/utf8.h)
  message(FATAL_ERROR "utfcpp's utf8.h is not in ${KOBBEL_UTFCPP_INCLUDE}: install libutfcpp-dev")
endif()

# The game-facing calls and the input and display rules, and the code page 932 decoder
# (its table is made by the host tool cp932_table): no window, no SDL.
set(KOBBEL_PLATFORM_SOURCES
  src/platform/platform.cpp
  src/platform/file_lines.cpp
  src/platform/program_arguments.cpp
  src/platform/text.cpp
  src/platform/encoding/cp932_decode.cpp
  src/platform/rules/circle_spans.cpp
  src/platform/rules/display.cpp
  src/platform/rules/frame_clock.cpp
  src/platform/rules/frame_input.cpp
  src/platform/rules/game_actions.cpp
  src/platform/rules/key_bindings.cpp
  src/platform/rules/key_script.cpp
  src/platform/rules/menu_input.cpp
  src/platform/rules/pad_rules.cpp
  src/platform/rules/sheet_cells.cpp
  src/platform/rules/text_style.cpp)

# The compositor: a frame's draw list into its picture, below the back-ends.
set(KOBBEL_COMPOSITOR_SOURCES
  src/platform/compositor/back_buffer.cpp
  src/platform/compositor/blending.cpp
  src/platform/compositor/compositor.cpp)

# Pictures from files packed at build time, for a back-end without SDL (the browser's):
# images decoded by stb_image and text lines from the text-lines file.
set(KOBBEL_PACKED_PICTURE_SOURCES
  src/platform/compositor/stb_image_decoder.cpp
  src/platform/compositor/text_lines_file.cpp)

# The headless back-end and the one machine call it needs: an image file's size.
set(KOBBEL_HEADLESS_SOURCES
  src/platform/headless/headless_backend.cpp
  src/platform/sdl/image_files.cpp)

# The game itself: the shell, the four subsystems and their shared records.
file(GLOB KOBBEL_GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/shell/*.cpp ${CMAKE_SOURCE_DIR}/src/story/*.cpp
  ${CMAKE_SOURCE_DIR}/src/world/*.cpp ${CMAKE_SOURCE_DIR}/src/player/*.cpp
  ${CMAKE_SOURCE_DIR}/src/mobs/*.cpp ${CMAKE_SOURCE_DIR}/src/records/*.cpp)

# What both front-ends share: the settings text, the options screen and the pause.
set(KOBBEL_OPTIONS_SOURCES
  src/options/options_screen.cpp
  src/options/pause.cpp
  src/options/settings.cpp)

# Running a key script on the headless back-end and the trace's JSON lines.
set(KOBBEL_SESSION_SOURCES
  src/session/trace_session.cpp
  src/session/trace_lines.cpp)

# The text tables the host tool embed_shift_jis turns into headers, and its options.
set(KOBBEL_TEXT_TABLES story/story_texts story/story_texts_en records/level_file_names)
set(KOBBEL_TEXT_OPTIONS_story_texts_en --ascii --namespace english)
