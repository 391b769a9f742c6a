// Fixture: the recording back-end may read images with SDL_image, but not play sounds.
#include <SDL_image.h>
#include <SDL_mixer.h>
