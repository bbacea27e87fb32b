#pragma once
// Decoding a PNG stream with libpng, into the same surfaces that SDL2_image's
// IMG_LoadPNG_RW gives (the same transformations, pixel formats, colour key
// and palette), but with libpng's complaints kept for the caller instead of
// printed, and with the work bounded: a compressed stream that goes on past
// the image's last row is cut off after a few kilobytes, not inflated to its
// end.

#include <SDL.h>

#include <cstdio>

#include "library/image_file.h"

namespace qor {

// The image decoded from `file`, which stands at the start of a PNG stream,
// or null with SDL's error set to the reason: libpng's own, or the file ends
// early, or more than the limit's bytes would be read, or the compressed data
// goes on past the last row. Sides longer than the limit's are refused by
// libpng from the header.
SDL_Surface* DecodePng(std::FILE* file, const ImageLimits& limits);

}  // namespace qor
