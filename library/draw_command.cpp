// The deferred blit returned by sprite maps and texts.
#include <utility>

#include "library/graphics.h"

namespace qor {

Graphics::DrawCommand::DrawCommand(Graphics& g, std::variant<std::string, SDL_Texture*> i, Rect s,
                                   Rect d, DrawParams p)
    : graphics(g), image(std::move(i)), src(s), dst(d), params(p) {}

// content and owned move along, so the new command's BlitShowing keys and destroys the texture as
// the old one would have.
Graphics::DrawCommand::DrawCommand(DrawCommand&& other) noexcept
    : graphics(other.graphics),
      image(std::move(other.image)),
      src(other.src),
      dst(other.dst),
      params(other.params),
      content(std::move(other.content)),
      owned(other.owned) {
  // The texture (or the name) now belongs to this command: the moved-from one
  // must neither draw nor destroy anything.
  other.image = static_cast<SDL_Texture*>(nullptr);
}

// The drawing happens here, when the command is destroyed: a name goes through the named Blit,
// which loads the texture itself, and a texture goes through BlitShowing with its content key and
// ownership; a moved-from command holds a null texture and draws nothing.
Graphics::DrawCommand::~DrawCommand() {
  if (const auto* name = std::get_if<std::string>(&image)) {
    graphics.Blit(*name, src, dst, params);
  } else if (SDL_Texture* texture = std::get<SDL_Texture*>(image); texture != nullptr) {
    graphics.BlitShowing(texture, content, owned, src, dst, params);
  }
}

// Red comes from the top byte and alpha from the lowest: 0xFF000080 gives red 1, green 0, blue 0
// and alpha 128/255, about 0.5.
Graphics::DrawCommand&& Graphics::DrawCommand::SetColor(unsigned colour) && {
  params.red = static_cast<double>((colour >> 24) & 255) / 255.0;
  params.green = static_cast<double>((colour >> 16) & 255) / 255.0;
  params.blue = static_cast<double>((colour >> 8) & 255) / 255.0;
  params.alpha = static_cast<double>(colour & 255) / 255.0;
  return std::move(*this);
}

Graphics::DrawCommand&& Graphics::DrawCommand::Rotate(double radians) && {
  // SDL takes degrees, and this adds to the angle already set, so two turns of π/2 make 180.
  params.angle += radians * 180.0 / 3.141592653589793;
  return std::move(*this);
}

Graphics::DrawCommand&& Graphics::DrawCommand::SetCenter(Point center) && {
  params.center = center;
  return std::move(*this);
}

// Toggles rather than sets, so calling it twice leaves the sprite unmirrored.
Graphics::DrawCommand&& Graphics::DrawCommand::FlipHorizontal() && {
  params.flip_horizontal = !params.flip_horizontal;
  return std::move(*this);
}

}  // namespace qor
