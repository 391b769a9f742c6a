// Fixture: FFmpeg outside the movie, Emscripten outside the browser back-end.
#include <emscripten/html5.h>
#include <libavformat/avformat.h>
