#pragma once
// The pixel routines of the field display: one field of an interlaced frame as a full-height
// picture, the quarter turn of the rotated view, a mirror and two blends for the overlay modes,
// and the version text the about box shows. All work on 24-bit bottom-up B,G,R pictures
// (picture_view.h). A view that is not usable, pictures of unequal sizes or an argument out of
// range throw std::invalid_argument, which the error handlers report as an invalid procedure
// call; nothing is written then.
#include "platform/picture_view.h"

#include <string_view>

namespace kv::platform {

// Field 1 is the earlier field of a frame. In PAL DV (bottom field first) that is the bottom
// field: the odd rows, counting rows from 0 at the top of the picture. Field 2 is the even rows.
constexpr int kEarlierField = 1;
constexpr int kLaterField = 2;

// The row of the frame, counted from the top, that fills `row` of the full-height picture of
// `field`: every field line stays on its own row and is repeated on the row below it; field 1
// has no line above row 1, so row 0 repeats its first line (row 1) as well.
int field_source_row(int row, int field, int height);

// Fills `destination` (the same size as `source`) with field 1 or 2 of the interlaced
// `source` as a full-height picture (field_source_row). `source` and `destination` may be the
// same picture.
void deinterlaceFrame2(ConstPictureView source, PictureView destination, int field);

// Line doubling in memory order (row 0 is the bottom row): copies the whole of `source` into
// `target`, then memory row i of the source over memory row i + 1 of the target for i =
// first_row, first_row + 2, ... up to height - 2. The two pictures must have the same width,
// height and row stride and must not overlap.
void Double_Memory_Rows(ConstPictureView source, PictureView target, int first_row);

// Writes `source` turned clockwise by 90 degrees into `destination`, whose width is the
// source's height and whose height is the source's width: the top row of the source becomes
// the right-most column, the source's top-left pixel the destination's top-right pixel.
// The two pictures must not overlap.
void Rotate90(ConstPictureView source, PictureView destination);

// Mirrors the picture left to right in place (the left-most column becomes the right-most).
void FlipImageRGB24(PictureView picture);

// Modes of LBlend: per pixel, keep whichever of source and target is lighter (1) or darker (2)
// by luminance, so that repeated blends of a sequence leave a trail of what moved.
constexpr int kBlendLighter = 1;
constexpr int kBlendDarker = 2;
void LBlend(ConstPictureView source, PictureView target, int mode);

// target := source x factor% + reference x (100 - factor)%, per colour byte, rounded; the
// factor is held to 0..100. All three pictures have the same size; target may be either input.
void ABlend(ConstPictureView source, PictureView target, ConstPictureView reference, int factor);

// The version text of these routines: exactly 64 characters, padded with blanks.
constexpr std::size_t kBlendVersionLength = 64;
std::string_view BlendVersion();

}  // namespace kv::platform
