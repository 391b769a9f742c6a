#pragma once
// The movie player module (kobbel-movie.so) and FFmpeg's libraries take about as long to
// load as the rest of start-up, and only the movie needs them: they are loaded on a
// thread of their own once the first frame is shown, and the first movie waits for them.

#include <future>
#include <string>

#include "platform/movie/movie_player.h"

namespace platform {

class MovieModule {
public:
    using Play = void (*)(const char* file, MovieScreen* screen);

    ~MovieModule();
    // Starts loading in the background; once only.
    void loadInBackground();
    // Plays the movie; returns at once when the module cannot be loaded.
    void play(const std::string& file, MovieScreen& screen);

private:
    std::shared_future<Play> loading;
};

}  // namespace platform
