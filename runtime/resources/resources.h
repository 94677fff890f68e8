// The application's read-only resources: files below one root folder, named by
// a path relative to it with "/" between folders and no extension ("Data/items",
// "Prefabs/Canvas/GameOver"). Each kind of resource tries its own extensions:
//   text             ".xml", ".txt", ".json"         text()
//   object template  ".xml" (scene file format)      loadTemplate()
//   scene            ".xml" (scene file format)      loadScene()
//   pictures ".svg", ".png"; audio ".ogg", ".wav"; fonts ".ttf", ".otf", ".ttc";
//   settings records: only located for now, with locate().
// A missing resource answers none and logs a warning naming the path (or nothing,
// with IfMissing::Quiet, for callers that probe). A path that could leave the
// root ("..", absolute, "\", ":", NUL, or a link that resolves outside) is
// refused with an error, whatever IfMissing says.
//
// Downloaded packages add read-only roots of their own (mount()), searched
// after the app's root with the same refusals: a package can add resources but
// never replace one of the app's.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Object;
class Scene;
namespace scenefiles {
struct TemplateLookup;
}

enum class IfMissing { Warn, Quiet };

class Resources {
public:
    // `root` may be relative to the working directory at construction.
    explicit Resources(const std::string& root);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The file of `path` with the first of `extensions` that exists (an empty list:
    // the path as given), with links resolved.
    std::optional<std::filesystem::path> locate(std::string_view path,
                                                std::initializer_list<std::string_view> extensions,
                                                IfMissing ifMissing = IfMissing::Warn) const;

    // The whole file as bytes, without a leading UTF-8 byte order mark.
    std::optional<std::string> text(std::string_view path, IfMissing ifMissing = IfMissing::Warn) const;

    // Adds `root` (a folder) after the roots already searched; mounting it again does nothing.
    void mount(const std::filesystem::path& root);
    // Stops searching `root`. Cached templates read from it stay until released.
    void unmount(const std::filesystem::path& root);
    bool isMounted(const std::filesystem::path& root) const;

    // A template object tree, read once and then shared from the cache. It belongs
    // to no scene and never runs; Runtime::instantiate makes live copies.
    // NOTE: the pointer stays valid only until releaseUnused() drops the entry;
    // keep the path, or a Ref<const Object>, which reads none once it is dropped.
    const Object* loadTemplate(std::string_view path, IfMissing ifMissing = IfMissing::Warn);
    int cachedTemplateCount() const { return int(templates_.size()); }
    // The path a cached template was loaded by, for log lines; empty for another object.
    std::string templatePath(const Object& root) const;

    // Adds the objects of the scene file at `path` to `scene` (not yet live).
    // False when the file is missing or unreadable as a whole. The templates its
    // instances place are loaded into the cache.
    bool loadScene(std::string_view path, Scene& scene);

    // Drops the cached templates not in use. A template is in use when it was
    // loaded (or found in the cache) since the previous releaseUnused(); the others
    // are freed. Releases come at transitions (after a game or a world is
    // destroyed), so what the current period used survives one release and goes
    // at the next one if it is not asked for again.
    void releaseUnused();
    // The caller is done with the template at `path` (a closed game): the next
    // releaseUnused() frees it, and the pictures and sounds only it held, unless
    // it is asked for again before then. Nothing happens for a path not cached.
    void releaseTemplate(std::string_view path);

private:
    struct CachedTemplate {
        std::unique_ptr<Object> root;
        bool usedSinceRelease = true;
    };

    std::optional<std::filesystem::path> locate(std::string_view path, const std::string_view* extensions,
                                                std::size_t extensionCount, IfMissing ifMissing) const;
    std::optional<std::string> read(const std::filesystem::path& file, std::string_view path) const;
    // The root that `file` (resolved) was found below, for its label in log lines.
    const std::filesystem::path& rootOf(const std::filesystem::path& file) const;
    // The cached template (read now when it is not cached yet), or why there is none.
    scenefiles::TemplateLookup findTemplate(std::string_view path, IfMissing ifMissing);

    std::filesystem::path root_;                  // links resolved, for the containment check
    std::vector<std::filesystem::path> mounted_;  // the packages' roots, links resolved, in search order
    std::map<std::string, CachedTemplate, std::less<>> templates_;
    // The templates being read, outermost first: one that asks for itself again is a cycle.
    std::vector<std::string> reading_;
};

}  // namespace rt
