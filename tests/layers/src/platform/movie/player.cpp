// Fixture: the movie may name FFmpeg, the SDL back-end may not.
#include "platform/movie/player.h"

#include <libavcodec/avcodec.h>
