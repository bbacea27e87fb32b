#include "library/text.h"

#include <algorithm>

namespace qor {
namespace {

// Calls `visit` with each line of `text`, split at newlines. Empty text has
// no lines; a trailing newline ends in an empty last line.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  if (text.empty()) return;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      visit(text.substr(start));
      return;
    }
    visit(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

Text::Text(std::string_view image, int glyph_width, int glyph_height)
    : glyphs{std::string(image), 16, glyph_width, glyph_height} {}

std::pair<std::int32_t, std::int32_t> Text::LineExtent(std::string_view line, int x,
                                                       Alignment a) const {
  const std::int32_t width = static_cast<std::int32_t>(line.size()) * glyphs.cell_width;
  switch (a) {
    case Alignment::Center:
      return {x - width / 2, x + width / 2};
    case Alignment::Right:
      return {x - width, x};
    case Alignment::Left:
      break;
  }
  return {x, x + width};
}

Graphics::Rect Text::BoundingBox(std::string_view text, int x, int y, Alignment a) const {
  std::int32_t left = x;
  std::int32_t right = x;
  std::int32_t lines = 0;
  ForEachLine(text, [&](std::string_view line) {
    const auto [line_left, line_right] = LineExtent(line, x, a);
    left = std::min(left, line_left);
    right = std::max(right, line_right);
    ++lines;
  });
  return {left, y, right - left, lines * glyphs.cell_height};
}

void Text::DrawLine(Graphics& g, std::string_view line, int x, int y, Alignment a) const {
  std::int32_t pen = LineExtent(line, x, a).first;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    // Only printable ASCII has a glyph; every other byte still takes a cell.
    if (byte >= 32 && byte <= 126) glyphs.Draw(g, byte - 32, pen, y);
    pen += glyphs.cell_width;
  }
}

Graphics::DrawCommand Text::Draw(Graphics& g, std::string_view text, int x, int y,
                                 Alignment a) const {
  const Graphics::Rect box = BoundingBox(text, x, y, a);
  // Only the part of the box inside the logical picture can show, so the
  // off-screen texture covers just that part: a texture of the whole picture
  // costs a full-screen clear and copy per text and frame on the software
  // renderer, for the same pixels.
  const std::int32_t left = std::max(box.x, 0);
  const std::int32_t top = std::max(box.y, 0);
  const std::int32_t right = std::min(box.x + box.w, g.config.width);
  const std::int32_t bottom = std::min(box.y + box.h, g.config.height);
  const Graphics::Rect shown{left, top, right - left, bottom - top};
  const auto nothing = [&] {
    return Graphics::DrawCommand(g, static_cast<SDL_Texture*>(nullptr), box, box,
                                 Graphics::DrawParams{});
  };
  if (shown.w <= 0 || shown.h <= 0) return nothing();
  const Graphics::Rect whole_texture{0, 0, shown.w, shown.h};
  // A frame that redraws only what changed keeps each text's texture while
  // frames draw it: its pixels follow from these alone.
  std::string content;
  if (g.CollectingFrame()) {
    ItemKey key("text");
    key.Add(glyphs.image).Add(std::int64_t{glyphs.columns});
    key.Add(std::int64_t{glyphs.cell_width}).Add(std::int64_t{glyphs.cell_height});
    key.Add(text).Add(std::int64_t{x - shown.x}).Add(std::int64_t{y - shown.y});
    key.Add(std::int64_t{shown.w}).Add(std::int64_t{shown.h}).Add(static_cast<std::int64_t>(a));
    content = std::move(key.bytes);
    if (SDL_Texture* kept = g.KeptTexture(content)) {
      Graphics::DrawCommand command(g, kept, whole_texture, shown, Graphics::DrawParams{});
      command.content = std::move(content);
      command.owned = false;
      return command;
    }
  }
  SDL_Texture* texture = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_RGBA8888,
                                           SDL_TEXTUREACCESS_TARGET, shown.w, shown.h);
  // Drawing the glyphs anyway would put them straight onto the caller's
  // target, untinted and at full opacity: draw no text instead.
  if (texture == nullptr) return nothing();
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_Texture* previous = SDL_GetRenderTarget(g.renderer);
  if (SDL_SetRenderTarget(g.renderer, texture) != 0) {
    SDL_DestroyTexture(texture);
    return nothing();
  }
  g.Clear(0);
  // Shifted so that the texture's corner is the shown part's corner.
  std::int32_t line_y = y - shown.y;
  ForEachLine(text, [&](std::string_view line) {
    DrawLine(g, line, x - shown.x, line_y, a);
    line_y += glyphs.cell_height;
  });
  SDL_SetRenderTarget(g.renderer, previous);
  Graphics::DrawCommand command(g, texture, whole_texture, shown, Graphics::DrawParams{});
  if (!content.empty()) {
    g.KeepTexture(content, texture);
    command.owned = false;
  }
  command.content = std::move(content);
  return command;
}

}  // namespace qor
