/*
 * Finds resource files below the app's root and the mounted ones, reads them, and caches object
 * templates. Every lookup goes through locate(), which checks the path as text first and the
 * resolved file second; text(), findTemplate() and loadScene() then pass the file to read().
 * Templates and scenes can place further templates, so the scene file loader calls back into
 * findTemplate(), which fills the cache and detects cycles through reading_.
 */
#include "runtime/resources/resources.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/resources/resource_path.h"
#include "runtime/scenefiles/scene_file.h"

namespace rt {

namespace {
constexpr std::string_view kTextExtensions[] = {".xml", ".txt", ".json"};
constexpr std::string_view kSceneFileExtension[] = {scenefiles::kExtension};

// The root with links resolved, so that resolved files can be compared with it.
// A root that does not exist (yet) resolves as far as it does.
std::filesystem::path resolve(const std::filesystem::path& root)
{
    // The error_code overloads do not throw for file system errors; each failure falls back to a
    // path that is only normalised as text. A relative root is fixed to the working directory
    // here, so a later change of directory does not move it.
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(root, ec);
    if (ec) return root.lexically_normal();
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : resolved;
}

// The label is relative to the root and uses "/" on every platform.
std::string fileLabel(const std::filesystem::path& root, const std::filesystem::path& file)
{
    std::u8string relative = file.lexically_relative(root).generic_u8string();
    return std::string(relative.begin(), relative.end());
}
}  // namespace

Resources::Resources(const std::string& root) : root_(resolve(root)) {}

Resources::~Resources() = default;

std::optional<std::filesystem::path> Resources::locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions,
                                                       IfMissing ifMissing) const
{
    return locate(path, extensions.begin(), extensions.size(), ifMissing);
}

// Roots are the outer loop and extensions the inner one, so any match in the app's root wins over
// every package, even when the package has an extension that comes earlier in the list.
std::optional<std::filesystem::path> Resources::locate(std::string_view path, const std::string_view* extensions,
                                                       std::size_t extensionCount, IfMissing ifMissing) const
{
    if (std::string_view why = resource_path::refusal(path); !why.empty()) {
        log::error("Resource path " + resource_path::quoted(path) + " refused: " + std::string(why));
        return std::nullopt;
    }
    constexpr std::string_view kAsGiven[] = {""};
    // An empty list becomes one empty extension, so the loops below try the path exactly as given.
    if (extensionCount == 0) {
        extensions = kAsGiven;
        extensionCount = 1;
    }
    for (std::size_t r = 0; r <= mounted_.size(); ++r) {
        const std::filesystem::path& root = r == 0 ? root_ : mounted_[r - 1];
        for (std::size_t i = 0; i < extensionCount; ++i) {
            std::filesystem::path candidate = resource_path::join(root, path, extensions[i]);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(candidate, ec)) continue;
            std::filesystem::path resolved = std::filesystem::canonical(candidate, ec);
            if (ec) continue;
            // The text check cannot see links, so the resolved file is compared with the resolved
            // root. A link that leads outside ends the whole search; later extensions and roots
            // are not tried.
            if (!resource_path::isInside(root, resolved)) {
                log::error("Resource path " + resource_path::quoted(path) +
                           " refused: a link leads outside the resources root");
                return std::nullopt;
            }
            return resolved;
        }
    }
    if (ifMissing == IfMissing::Warn) {
        std::string tried;
        for (std::size_t i = 0; i < extensionCount; ++i) tried += (i ? ", " : "") + std::string(extensions[i]);
        log::warning("Resource " + resource_path::quoted(path) + " not found (tried " + tried + ")");
    }
    return std::nullopt;
}

// Only mounted roots need the test: a file below none of them is taken to come from the app's
// root.
const std::filesystem::path& Resources::rootOf(const std::filesystem::path& file) const
{
    for (const std::filesystem::path& root : mounted_)
        if (resource_path::isInside(root, file)) return root;
    return root_;
}

void Resources::mount(const std::filesystem::path& root)
{
    if (!isMounted(root)) mounted_.push_back(resolve(root));
}

// mounted_ holds resolved roots, so the argument is resolved the same way before comparing;
// another spelling of the same folder matches too.
void Resources::unmount(const std::filesystem::path& root) { std::erase(mounted_, resolve(root)); }

bool Resources::isMounted(const std::filesystem::path& root) const
{
    return std::find(mounted_.begin(), mounted_.end(), resolve(root)) != mounted_.end();
}

std::optional<std::string> Resources::read(const std::filesystem::path& file, std::string_view path) const
{
    // Opened at the end, so tellg() gives the size; -1 stands for a file that did not open or has
    // no position. A short read sets the stream's fail state and is reported below, so no partial
    // content is returned.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string bytes;
    std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size >= 0) {
        bytes.resize(std::size_t(size));
        in.seekg(0);
        in.read(bytes.data(), std::streamsize(size));
    }
    if (size < 0 || !in) {
        log::error("Resource " + resource_path::quoted(path) + " could not be read");
        return std::nullopt;
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    return bytes;
}

std::optional<std::string> Resources::text(std::string_view path, IfMissing ifMissing) const
{
    std::optional<std::filesystem::path> file = locate(path, kTextExtensions, std::size(kTextExtensions), ifMissing);
    if (!file) return std::nullopt;
    return read(*file, path);
}

const Object* Resources::loadTemplate(std::string_view path, IfMissing ifMissing)
{
    return findTemplate(path, ifMissing).root;
}

scenefiles::TemplateLookup Resources::findTemplate(std::string_view path, IfMissing ifMissing)
{
    scenefiles::TemplateLookup found;
    // A cache hit marks the template as used, which carries it through the next releaseUnused().
    if (auto it = templates_.find(path); it != templates_.end()) {
        it->second.usedSinceRelease = true;
        found.root = it->second.root.get();
        return found;
    }
    // A template not cached yet but being read is one of those that led here.
    if (auto first = std::find(reading_.begin(), reading_.end(), path); first != reading_.end()) {
        found.problem = "places itself (";
        // The chain starts at the first mention of the path, not at the outermost template: with
        // X, A and B being read, a request for A reports "A -> B -> A".
        for (auto it = first; it != reading_.end(); ++it) found.problem += *it + " -> ";
        found.problem += std::string(path) + ")";
        return found;
    }
    std::optional<std::filesystem::path> file =
        locate(path, kSceneFileExtension, std::size(kSceneFileExtension), ifMissing);
    std::optional<std::string> xml = file ? read(*file, path) : std::nullopt;
    if (!xml) {
        found.problem = file ? "could not be read" : "is unknown";
        return found;
    }
    // Nested lookups are quiet about missing files; the loader gets the reason in the returned
    // problem.
    scenefiles::TemplateSource nested = [this](std::string_view p) { return findTemplate(p, IfMissing::Quiet); };
    // The path is on the stack just while its file is being loaded, because that is when nested
    // requests for it mean a cycle. The push and pop must stay paired around the load.
    reading_.emplace_back(path);
    std::unique_ptr<Object> root = scenefiles::loadTemplate(*xml, fileLabel(rootOf(*file), *file), nested);
    reading_.pop_back();
    if (!root) {
        // Failures are not cached, so a later request reads the file again.
        found.problem = "loads nothing";
        return found;
    }
    // Taken before the move below; moving the unique_ptr leaves the object at the same address.
    found.root = root.get();
    templates_.emplace(std::string(path), CachedTemplate{std::move(root)});
    return found;
}

// A linear search by address, since the cache is keyed by path.
std::string Resources::templatePath(const Object& root) const
{
    for (const auto& [path, cached] : templates_)
        if (cached.root.get() == &root) return path;
    return {};
}

bool Resources::loadScene(std::string_view path, Scene& scene)
{
    std::optional<std::filesystem::path> file =
        locate(path, kSceneFileExtension, std::size(kSceneFileExtension), IfMissing::Warn);
    if (!file) return false;
    std::optional<std::string> xml = read(*file, path);
    scenefiles::TemplateSource templates = [this](std::string_view p) { return findTemplate(p, IfMissing::Quiet); };
    // Unreadable content stops at the first operand, so the scene is then left untouched.
    return xml && scenefiles::loadScene(*xml, fileLabel(rootOf(*file), *file), scene, templates);
}

// Each call clears the marks of the used templates and frees those whose mark was already clear. A
// template loaded once therefore survives the first call and goes at the second.
void Resources::releaseUnused()
{
    for (auto it = templates_.begin(); it != templates_.end();) {
        if (it->second.usedSinceRelease) {
            it->second.usedSinceRelease = false;
            ++it;
        } else {
            it = templates_.erase(it);
        }
    }
}

void Resources::releaseTemplate(std::string_view path)
{
    // Clears just the mark; the object stays valid until releaseUnused() runs, and a lookup before
    // then sets the mark again.
    if (auto it = templates_.find(path); it != templates_.end()) it->second.usedSinceRelease = false;
}

}  // namespace rt
