// The runner's splash picture: a mountain lake at dusk under the runner's name. The same scene is
// drawn at any size; the banded form has few enough colours for a palette image.
#pragma once

#include "ImageWriters.h"

#include <vector>

std::vector<Rgb> SplashPicture(int width, int height, bool banded);
