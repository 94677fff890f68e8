#include "runtime/rendering/detail/text_layout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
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
        wrap_ = request.maxWidth > 0 && request.wrapWidth > float(request.maxWidth) ? float(request.maxWidth)
                                                                                    : request.wrapWidth;
    }

    SetText run()
    {
        SetText out;
        std::vector<Line> lines;
        Range last;  // the clusters of the last line kept
        int height = 0;
        while (std::optional<Range> range = nextLine()) {
            const Range visible = trimmed(*range);
            const bool tooWide = request_.maxWidth > 0 && fittingEnd(visible, float(request_.maxWidth)) < visible.last;
            Line line = tooWide ? renderCut(visible) : render(visible);
            if (request_.maxHeight > 0 && height + line.height > request_.maxHeight) {
                // The lines after this one are never laid out: that is what keeps a pasted article cheap.
                out.cut = true;
                if (!lines.empty()) lines.back() = renderCut(last);
                break;
            }
            out.cut = out.cut || tooWide;
            height += line.height;
            last = visible;
            lines.push_back(std::move(line));
        }
        int width = 0;
        height = 0;
        for (const Line& line : lines) {
            width = std::max({width, line.advance, line.extent});
            height += line.height;
        }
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

    // The largest end in [range.first, range.last] whose clusters from
    // range.first take at most `room` pixels. Galloping from the start, so a
    // line cut from a very long one costs what the part shown costs.
    std::size_t fittingEnd(Range range, float room)
    {
        std::size_t fits = range.first, step = 16;
        while (fits < range.last) {
            const std::size_t probe = std::min(range.last, fits + step);
            if (float(advance({range.first, probe})) > room) break;
            fits = probe;
            step *= 2;
        }
        std::size_t lo = fits, hi = std::min(range.last, fits + step);
        while (lo < hi) {
            const std::size_t mid = (lo + hi + 1) / 2;
            if (float(advance({range.first, mid})) <= room)
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    }

    // The next line's clusters, or none after the last line. Greedy: each
    // segment (the clusters up to the next break opportunity) goes on the line
    // if its visible part fits; a segment wider than a whole line is cut at
    // the last cluster that fits.
    std::optional<Range> nextLine()
    {
        if (ended_) return std::nullopt;
        const std::size_t n = clusters_.size();
        const std::size_t lineStart = next_;
        float lineWidth = 0;
        for (std::size_t i = next_; i < n;) {
            if (clusters_[i].newline) {
                next_ = i + 1;
                return Range{lineStart, i};
            }
            std::size_t end = i;
            while (end < n && !clusters_[end].newline)
                if (clusters_[end++].breakAfter) break;
            if (wrap_ > 0) {
                // Measured only as far as the room left, so a word of a million letters costs one line's worth.
                const Range visible = trimmed({i, end});
                const std::size_t fits = fittingEnd(visible, i > lineStart ? wrap_ - lineWidth : wrap_);
                if (fits < visible.last && i > lineStart) {
                    next_ = i;
                    return Range{lineStart, i};
                }
                if (fits < visible.last) {
                    next_ = std::max(i + 1, fits);
                    return Range{lineStart, next_};
                }
                lineWidth += float(advance({i, end}));
            }
            i = end;
        }
        ended_ = true;
        return Range{lineStart, n};
    }

    struct Ellipsis {
        TTF_Font* font = nullptr;
        std::string text;
        Color color;
        int width = 0;
    };

    // "…" in the font and colour of the line's last cluster ("..." when the font has no such glyph).
    Ellipsis ellipsisAfter(Range range)
    {
        Ellipsis e;
        e.color = request_.color;
        if (range.last > range.first || range.first < clusters_.size()) {
            const Cluster& c = clusters_[range.last > range.first ? range.last - 1 : range.first];
            e.font = fontFor(c);
            e.color = request_.spans[std::size_t(c.span)].color.value_or(request_.color);
        } else {
            e.font = fonts_.open(request_.faces.front(), request_.pixels, {request_.style.bold, request_.style.italic});
        }
        if (!e.font) return e;
        TTF_SetFontScriptName(e.font, scriptTag(Script::Common));
        e.text = TTF_GlyphIsProvided32(e.font, U'\u2026') ? "\u2026" : "...";
        TTF_SizeUTF8(e.font, e.text.c_str(), &e.width, nullptr);
        return e;
    }

    // The line with as much of `range` as leaves room for an ellipsis, and the ellipsis.
    Line renderCut(Range range)
    {
        const Ellipsis ellipsis = ellipsisAfter(range);
        const float limit = wrap_ > 0 ? wrap_ : float(request_.maxWidth);
        if (limit > 0) range = trimmed({range.first, fittingEnd(range, limit - float(ellipsis.width))});
        return render(range, &ellipsis);
    }

    // Draws `text` in `font` at the end of the line.
    static void place(Line& line, int& descent, TTF_Font* font, const std::string& text, Color c)
    {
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

    Line render(Range range, const Ellipsis* ellipsis = nullptr)
    {
        Line line;
        int descent = 0;
        for (const Range& piece : pieces(range)) {
            TTF_Font* font = prepared(piece);
            if (!font) continue;
            const StyledSpan& span = request_.spans[std::size_t(clusters_[piece.first].span)];
            place(line, descent, font, textOf(piece), span.color.value_or(request_.color));
        }
        if (ellipsis && ellipsis->font) place(line, descent, ellipsis->font, ellipsis->text, ellipsis->color);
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
    float wrap_ = 0;        // the width lines wrap at: the request's, within maxWidth
    std::size_t next_ = 0;  // the first cluster of the next line
    bool ended_ = false;    // the last line has been given
};

}  // namespace

SetText setText(const TextRequest& request)
{
    if (request.faces.empty() || request.spans.empty()) return {};
    return Typesetter(request).run();
}

}  // namespace rt::detail
