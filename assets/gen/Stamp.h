#pragma once

#include <string>
#include <vector>

#include "Geometry.h"
#include "Image.h"
#include "Paint.h"
#include "Palette.h"

namespace omok::art {

// The picture `name` of the art source `path` (.pix or .draw), for drawings that show the
// icons of other sources. `chain` holds the drawings being read already, so that a source
// that would end up stamping itself is refused instead of looping.
Image loadSourcePicture(const std::string& path, const std::string& name, const Palette& palette,
                        const std::vector<std::string>& chain);

// Lays `picture` with its top left corner at the local origin, one local unit a pixel, each
// pixel taken whole (no smoothing) so that pixel art stays crisp.
void stampPicture(Image& image, const Image& picture, const Affine& toCanvas, const std::vector<Clip>& clips);

}  // namespace omok::art
