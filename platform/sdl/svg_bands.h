// Rasterising a large SVG on several threads at once. The picture is cut into bands; each band is
// an SVG of its own, the same drawing with a view box of just that band, rasterised on its own
// thread at the scale the whole picture would get; the bands are then laid side by side. A
// full-window backdrop (the first thing a new install draws) is done in a fraction of the time,
// and comes out as it does in one piece within a level or two where bands meet.
//
// Only a picture whose drawing does not depend on its viewport's size can be cut: its root
// declares a whole-number width and height and a view box "0 0 width height"; it has no
// user-space gradients and no percentages outside gradient elements (those are measured against
// the viewport, which a band changes), and no nested <svg>.
#pragma once

#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

// The raster the rasteriser would make of `svg` for a box of `w`×`h` pixels (its largest size
// of the picture's own shape inside the box), made in `bands` bands on as many threads, in
// ARGB8888 (each band's thread turns its own pixels into it). Nothing when the picture cannot be
// cut or a band failed: the caller rasterises it whole. Each band is drawn without the shapes
// that lie wholly outside it (`leaveOutUnseen` false draws them all, to compare).
SurfacePtr rasteriseSvgInBands(const std::vector<unsigned char>& svg, int w, int h, int bands,
                               bool leaveOutUnseen = true);

// Whether `svg` is a picture that can be cut into bands (see above).
bool svgCanBeBanded(const std::vector<unsigned char>& svg);

// How many bands a raster of `w`×`h` pixels is worth on this machine: 1 (whole) for small ones.
int svgBandsFor(int w, int h);

}  // namespace platform::sdl
