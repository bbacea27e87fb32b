// Placeholders for text and primitives, so the spine links before the drawing library lands.
#include "library/graphics.h"
#include "library/text.h"

namespace qor {

void Graphics::DrawPixel(Point, unsigned) {}
void Graphics::DrawLinePrim(Point, Point) {}
void Graphics::DrawLine(Point, Point, unsigned) {}
void Graphics::DrawCircle(Point, int, unsigned, bool) {}
void Graphics::DrawTriangleTop(Point, Point, Point) {}
void Graphics::DrawTriangleBottom(Point, Point, Point) {}
void Graphics::DrawTriangle(Point, Point, Point, unsigned, bool) {}

Text::Text(std::string_view image, int w, int h) : glyphs{std::string(image), 16, w, h} {}
std::pair<std::int32_t, std::int32_t> Text::LineExtent(std::string_view, int x, Alignment) const { return {x, x}; }
Graphics::Rect Text::BoundingBox(std::string_view, int x, int y, Alignment) const { return {x, y, 0, 0}; }
void Text::DrawLine(Graphics&, std::string_view, int, int, Alignment) const {}
Graphics::DrawCommand Text::Draw(Graphics& g, std::string_view, int, int, Alignment) const {
  return Graphics::DrawCommand(g, static_cast<SDL_Texture*>(nullptr), {}, {}, Graphics::DrawParams{});
}

}  // namespace qor
