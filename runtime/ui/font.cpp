/*
 * Loads fonts by resource path and shares them within a runtime. load() answers from the cache,
 * then tries a single font file, then an XML chain, whose usable faces loadChain() collects in
 * document order. Failures are not cached, so a missing font is searched for, and reported, on
 * each request. Text fields go through the same load().
 */
#include "runtime/ui/font.h"

#include <map>
#include <pugixml.hpp>

#include "runtime/log/log.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace rt {

namespace {
// A runtime's fonts by resource path: another runtime may have other resources.
struct FontCache {
    // The transparent std::less<> lets find() take a string_view without building a string.
    std::map<std::string, FontRef, std::less<>> fonts;
};

std::map<std::string, FontRef, std::less<>>& cache() { return runtime().service<FontCache>().fonts; }

// A face file beside the chain file; empty, with a warning, when it is not there.
std::filesystem::path localFace(const std::filesystem::path& chain, const std::string& name)
{
    std::filesystem::path face = chain.parent_path() / name;
    // A name with ".." anywhere in it counts as missing, even one like "a..b.ttf".
    if (name.find("..") != std::string::npos || !std::filesystem::exists(face)) {
        log::warning("Font chain " + chain.string() + ": face \"" + name + "\" not found");
        return {};
    }
    return face;
}

// A system face this machine lacks may ship beside the chain, cut down to the
// characters the texts use (the web build does this): bundled/<stem>-<index>.otf,
// one face, so its index is 0.
std::filesystem::path bundledFace(const std::filesystem::path& chain, const std::filesystem::path& system, int index)
{
    // Index 2 of a system file "Some.ttc" is looked for as "bundled/Some-2.otf".
    std::filesystem::path face =
        chain.parent_path() / "bundled" / (system.stem().string() + "-" + std::to_string(index) + ".otf");
    return std::filesystem::exists(face) ? face : std::filesystem::path{};
}

FontRef loadChain(std::string_view resourcePath, const std::filesystem::path& file)
{
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    if (!parsed) {
        log::error("Font chain " + file.string() + " is not well-formed: " + parsed.description());
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    font->name = std::string(resourcePath);
    for (pugi::xml_node face : doc.child("font").children("face")) {
        FontFace f;
        f.index = face.attribute("index").as_int(0);
        const bool local = bool(face.attribute("file"));
        bool bundled = false;
        if (local) {
            f.file = localFace(file, face.attribute("file").value());
            // Drops this face only; the rest of the chain is still read.
            if (f.file.empty()) continue;
        } else if (auto system = face.attribute("system")) {
            f.file = system.value();
            if (!std::filesystem::exists(f.file)) {
                f.file = bundledFace(file, system.value(), f.index);
                if (f.file.empty()) continue;  // neither installed on this machine nor shipped
                bundled = true;
                f.index = 0;
            }
        } else {
            continue;
        }
        // The bold file is looked for in the same place as the regular one: beside the chain,
        // among the bundled files or on the system. If it is not found, boldFile stays empty and
        // the face is kept.
        if (auto bold = face.attribute("bold")) {
            if (local) {
                f.boldFile = localFace(file, bold.value());
            } else if (bundled) {
                // The index is read from the attribute again because f.index is already 0 here.
                // With index 3 the name must end in "-3", not "-0".
                f.boldFile = bundledFace(file, bold.value(), face.attribute("index").as_int(0));
            } else if (std::filesystem::exists(bold.value())) {
                f.boldFile = bold.value();
            }
        }
        font->faces.push_back(std::move(f));
    }
    // A chain whose faces were all skipped gives null rather than an empty font, so load() neither
    // caches it nor returns it as usable.
    if (font->faces.empty()) {
        log::warning("Font chain " + file.string() + " has no face on this machine");
        return nullptr;
    }
    return font;
}
}  // namespace

namespace fonts {

FontRef load(std::string_view resourcePath)
{
    if (auto it = cache().find(resourcePath); it != cache().end()) return it->second;
    FontRef font;
    Resources& resources = runtime().resources();
    // A font file wins over a chain of the same path. Both lookups are quiet, so a path with
    // neither gives a single warning below.
    if (auto file = resources.locate(resourcePath, {".ttf", ".otf", ".ttc"}, IfMissing::Quiet)) {
        auto f = std::make_shared<Font>();
        f->name = std::string(resourcePath);
        // Face 0 is used, even from a .ttc collection; picking another one takes a chain with an
        // index.
        f->faces.push_back({*file, 0, {}});
        font = f;
    } else if (auto chain = resources.locate(resourcePath, {".xml"}, IfMissing::Quiet)) {
        font = loadChain(resourcePath, *chain);
    } else {
        log::warning("Font not found: " + std::string(resourcePath));
    }
    if (font) cache().emplace(std::string(resourcePath), font);
    return font;
}

FontRef base() { return load("Fonts/Base"); }

}  // namespace fonts

Result<void> FieldTraits<FontRef>::parse(const FieldValue& v, FontRef& out, FieldContext&)
{
    // Empty text is a valid way to say no font, while a path that fails to load is a problem.
    if (v.text.empty()) {
        out = nullptr;
        return {};
    }
    out = fonts::load(v.text);
    if (!out) return Problem{"no font \"" + v.text + "\""};
    return {};
}

}  // namespace rt
