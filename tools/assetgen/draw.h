#pragma once
#include "canvas.h"
#include "mask.h"
#include "paint.h"
#include "shape.h"

namespace assetgen {

// Fill a shape; soft is the width in pixels over which the edge fades (1 = crisp anti-aliasing).
void fill(Canvas& c, const Shape& s, const Paint& p, float soft = 1.0f);
void fill(Canvas& c, const Shape& s, Color col, float soft = 1.0f);
// A soft drop shadow of the shape, offset and blurred.
void shadow(Canvas& c, const Shape& s, float dx, float dy, float blur, Color col);
// A glow that fades out over radius pixels outside the shape's edge.
void glow(Canvas& c, const Shape& s, float radius, Color col);
void stroke(Canvas& c, const Shape& s, float width, Color col);
// Paint through a mask whose top-left sits at (ox, oy).
void fillMask(Canvas& c, const Mask& m, int ox, int oy, const Paint& p, float opacity = 1.0f);

}  // namespace assetgen
