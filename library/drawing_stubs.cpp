// Placeholders for the primitives, so the spine links before the drawing library lands.
#include "library/graphics.h"

namespace qor {

void Graphics::DrawPixel(Point, unsigned) {}
void Graphics::DrawLinePrim(Point, Point) {}
void Graphics::DrawLine(Point, Point, unsigned) {}
void Graphics::DrawCircle(Point, int, unsigned, bool) {}
void Graphics::DrawTriangleTop(Point, Point, Point) {}
void Graphics::DrawTriangleBottom(Point, Point, Point) {}
void Graphics::DrawTriangle(Point, Point, Point, unsigned, bool) {}

}  // namespace qor
