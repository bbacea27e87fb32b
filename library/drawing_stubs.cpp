// Placeholders for the image cache, draw commands, sprite maps, text and
// primitives, so the spine links before the drawing library lands.
#include "library/graphics.h"
#include "library/sprite_map.h"
#include "library/text.h"

namespace qor {

Graphics::DrawCommand::DrawCommand(Graphics& g, std::variant<std::string, SDL_Texture*> i, Rect s,
                                   Rect d, DrawParams p)
    : graphics(g), image(std::move(i)), src(s), dst(d), params(p) {}
Graphics::DrawCommand::DrawCommand(DrawCommand&& o) noexcept
    : graphics(o.graphics), image(std::move(o.image)), src(o.src), dst(o.dst), params(o.params) {
  o.image = static_cast<SDL_Texture*>(nullptr);
}
Graphics::DrawCommand::~DrawCommand() {
  if (auto* t = std::get_if<SDL_Texture*>(&image); t != nullptr && *t != nullptr) SDL_DestroyTexture(*t);
}
Graphics::DrawCommand&& Graphics::DrawCommand::SetColor(unsigned) && { return std::move(*this); }
Graphics::DrawCommand&& Graphics::DrawCommand::Rotate(double) && { return std::move(*this); }
Graphics::DrawCommand&& Graphics::DrawCommand::SetCenter(Point) && { return std::move(*this); }
Graphics::DrawCommand&& Graphics::DrawCommand::FlipHorizontal() && { return std::move(*this); }

SDL_Texture* Graphics::LoadImage(const std::string&) { return nullptr; }
void Graphics::Blit(const std::string&) {}
void Graphics::Blit(const std::string&, Rect, Rect, const DrawParams&) {}
void Graphics::Blit(SDL_Texture*, Rect, Rect, const DrawParams&) {}
void Graphics::DrawPixel(Point, unsigned) {}
void Graphics::DrawLinePrim(Point, Point) {}
void Graphics::DrawLine(Point, Point, unsigned) {}
void Graphics::DrawCircle(Point, int, unsigned, bool) {}
void Graphics::DrawTriangleTop(Point, Point, Point) {}
void Graphics::DrawTriangleBottom(Point, Point, Point) {}
void Graphics::DrawTriangle(Point, Point, Point, unsigned, bool) {}

Graphics::DrawCommand SpriteMap::Draw(Graphics& g, int, int, int) const {
  return Graphics::DrawCommand(g, image, {}, {}, Graphics::DrawParams{});
}

Text::Text(std::string_view image, int w, int h) : glyphs{std::string(image), 16, w, h} {}
std::pair<std::int32_t, std::int32_t> Text::LineExtent(std::string_view, int x, Alignment) const { return {x, x}; }
Graphics::Rect Text::BoundingBox(std::string_view, int x, int y, Alignment) const { return {x, y, 0, 0}; }
void Text::DrawLine(Graphics&, std::string_view, int, int, Alignment) const {}
Graphics::DrawCommand Text::Draw(Graphics& g, std::string_view, int, int, Alignment) const {
  return Graphics::DrawCommand(g, static_cast<SDL_Texture*>(nullptr), {}, {}, Graphics::DrawParams{});
}

}  // namespace qor
