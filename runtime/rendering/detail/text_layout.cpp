#include "runtime/rendering/detail/text_layout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "runtime/rendering/detail/pixel_ops.h"
#include "runtime/rendering/detail/surface_image.h"
#include "runtime/rendering/detail/text_runs.h"

namespace rt::detail {

namespace {

Uint8 colorByte(float v) { return Uint8(std::lround(clamp01(v) * 255.0f)); }

struct Range {
    std::size_t first = 0, last = 0;  // clusters [first, last)
};

struct PlacedRun {
    Image glyphs;
    int x = 0;
    int ascent = 0;
};

struct Line {
    std::vector<PlacedRun> runs;
    int advance = 0;  // pen position after the last run
    int extent = 0;   // rightmost pixel any run covers
    int ascent = 0;
    int height = 0;
};

class Typesetter {
public:
    explicit Typesetter(const TextRequest& request) : request_(request), fonts_(FontLibrary::instance())
    {
        std::vector<std::size_t> spanEnds;
        for (const StyledSpan& span : request.spans) {
            text_ += span.text;
            spanEnds.push_back(text_.size());
        }
        clusters_ = splitClusters(text_, spanEnds, int(request.faces.size()), [this](int face, char32_t c) {
            TTF_Font* font = fonts_.open(request_.faces[std::size_t(face)], request_.pixels, {});
            return font && TTF_GlyphIsProvided32(font, c);
        });
    }

    SetText run()
    {
        std::vector<Line> lines;
        int width = 0, height = 0;
        for (const Range& range : breakLines()) {
            lines.push_back(render(trimmed(range)));
            width = std::max({width, lines.back().advance, lines.back().extent});
            height += lines.back().height;
        }
        SetText out;
        out.lineCount = int(lines.size());
        if (width <= 0 || height <= 0) return out;
        out.image = Image(width, height);
        int top = 0;
        for (const Line& line : lines) {
            const int free = width - line.advance;
            const int left = request_.alignment == LineAlignment::Left     ? 0
                             : request_.alignment == LineAlignment::Centre ? free / 2
                                                                           : free;
            for (const PlacedRun& run : line.runs)
                drawImage(run.glyphs, out.image,
                          {float(left + run.x), float(top + line.ascent - run.ascent), float(run.glyphs.width()),
                           float(run.glyphs.height())},
                          Color{}, Composite::Over);
            top += line.height;
        }
        return out;
    }

private:
    TTF_Font* fontFor(const Cluster& c)
    {
        const StyledSpan& span = request_.spans[std::size_t(c.span)];
        return fonts_.open(request_.faces[std::size_t(c.face)], request_.pixels,
                           {span.bold || request_.style.bold, span.italic || request_.style.italic});
    }

    // Pieces of [first, last) that one font call draws: same span, face and script.
    std::vector<Range> pieces(Range range) const
    {
        std::vector<Range> out;
        for (std::size_t i = range.first; i < range.last; ++i) {
            const Cluster& c = clusters_[i];
            if (!out.empty()) {
                const Cluster& p = clusters_[out.back().last - 1];
                if (p.span == c.span && p.face == c.face && p.script == c.script) {
                    out.back().last = i + 1;
                    continue;
                }
            }
            out.push_back({i, i + 1});
        }
        return out;
    }

    std::string textOf(Range piece) const
    {
        return text_.substr(clusters_[piece.first].begin, clusters_[piece.last - 1].end - clusters_[piece.first].begin);
    }

    // The font of the piece, shaped for its script.
    TTF_Font* prepared(Range piece)
    {
        const Cluster& c = clusters_[piece.first];
        TTF_Font* font = fontFor(c);
        if (font) TTF_SetFontScriptName(font, scriptTag(c.script));
        return font;
    }

    int advance(Range range)
    {
        int total = 0;
        for (const Range& piece : pieces(range)) {
            int w = 0;
            if (TTF_Font* font = prepared(piece); font && TTF_SizeUTF8(font, textOf(piece).c_str(), &w, nullptr) == 0)
                total += w;
        }
        return total;
    }

    Range trimmed(Range range) const
    {
        while (range.last > range.first && clusters_[range.last - 1].space) --range.last;
        return range;
    }

    // Greedy: each segment (the clusters up to the next break opportunity)
    // goes on the line if its visible part fits; a segment wider than a whole
    // line is cut at the last cluster that fits.
    std::vector<Range> breakLines()
    {
        std::vector<Range> lines;
        const float wrap = request_.wrapWidth;
        const std::size_t n = clusters_.size();
        std::size_t lineStart = 0, i = 0;
        float lineWidth = 0;
        auto finish = [&](std::size_t end, std::size_t next) {
            lines.push_back({lineStart, end});
            lineStart = next;
            lineWidth = 0;
        };
        while (i < n) {
            if (clusters_[i].newline) {
                finish(i, i + 1);
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < n && !clusters_[end].newline)
                if (clusters_[end++].breakAfter) break;
            const Range visible = trimmed({i, end});
            const float visibleWidth = float(advance(visible));
            if (wrap > 0 && i > lineStart && lineWidth + visibleWidth > wrap) finish(i, i);
            if (wrap > 0 && i == lineStart && visibleWidth > wrap) {
                std::size_t lo = i + 1, hi = std::max(visible.last, i + 1);
                while (lo < hi) {
                    const std::size_t mid = (lo + hi + 1) / 2;
                    if (float(advance({i, mid})) <= wrap)
                        lo = mid;
                    else
                        hi = mid - 1;
                }
                finish(lo, lo);
                i = lo;
                continue;
            }
            lineWidth += float(advance({i, end}));
            i = end;
        }
        lines.push_back({lineStart, n});
        return lines;
    }

    Line render(Range range)
    {
        Line line;
        int descent = 0;
        for (const Range& piece : pieces(range)) {
            TTF_Font* font = prepared(piece);
            if (!font) continue;
            const std::string text = textOf(piece);
            const StyledSpan& span = request_.spans[std::size_t(clusters_[piece.first].span)];
            const Color c = span.color.value_or(request_.color);
            std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(TTF_RenderUTF8_Blended(
                font, text.c_str(), SDL_Color{colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a)}));
            int w = 0;
            TTF_SizeUTF8(font, text.c_str(), &w, nullptr);
            PlacedRun run{imageFromSurface(surface.get()), line.advance, TTF_FontAscent(font)};
            line.extent = std::max(line.extent, run.x + run.glyphs.width());
            line.ascent = std::max(line.ascent, run.ascent);
            descent = std::max(descent, -TTF_FontDescent(font));
            line.height = std::max(line.height, TTF_FontLineSkip(font));
            line.advance += w;
            if (!run.glyphs.empty()) line.runs.push_back(std::move(run));
        }
        if (line.height == 0 && !request_.faces.empty()) {
            // An empty line is as tall as the first face makes it.
            if (TTF_Font* font = fonts_.open(request_.faces.front(), request_.pixels, {})) {
                line.ascent = TTF_FontAscent(font);
                line.height = TTF_FontLineSkip(font);
            }
        }
        line.height = std::max(line.height, line.ascent + descent);
        return line;
    }

    const TextRequest& request_;
    FontLibrary& fonts_;
    std::string text_;
    std::vector<Cluster> clusters_;
};

}  // namespace

SetText setText(const TextRequest& request)
{
    if (request.faces.empty() || request.spans.empty()) return {};
    return Typesetter(request).run();
}

}  // namespace rt::detail
