// The movie player's entry point in a module of its own (kobbel-movie.so), which alone
// links FFmpeg: the game loads it with its libraries only for the movie.
#include "platform/movie/movie_player.h"

#ifdef _WIN32
#define KOBBEL_EXPORT __declspec(dllexport)
#else
#define KOBBEL_EXPORT __attribute__((visibility("default")))
#endif

extern "C" KOBBEL_EXPORT void kobbelPlayMovieFile(const char* file, platform::MovieScreen* screen) {
    platform::playMovieFile(file, *screen);
}
