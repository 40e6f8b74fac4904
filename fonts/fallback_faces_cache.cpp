// SPDX-License-Identifier: MIT
// The list of fallback faces: its key made from the configuration, its
// lines written and read back, each face found again in fontconfig's
// cache of its folder.
#include "fallback_faces_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace quorvexr {
namespace {

constexpr char firstLine[] = "quorvexr fallback faces 2\n";
// Far more than any machine's list; a bigger file is not this program's.
constexpr std::size_t largestFile = 4 << 20;

// Fields are split at tabs and lines end at newlines: a path holding either
// cannot be kept.
bool keepable(std::string_view text) { return text.find_first_of("\t\n") == std::string_view::npos; }

// What stat says of a path, as fontconfig would notice a change: the
// times of the last change to its entries and to the entry itself.
std::string statOf(const char* path)
{
    struct stat st;
    if (::stat(path, &st) != 0)
        return "missing";
    using std::to_string;
    return to_string(st.st_dev) + ' ' + to_string(st.st_ino) + ' ' + to_string(st.st_mtim.tv_sec) + '.'
           + to_string(st.st_mtim.tv_nsec) + ' ' + to_string(st.st_ctim.tv_sec) + '.' + to_string(st.st_ctim.tv_nsec);
}

// "kind<tab>path<tab>stat", or nothing for a path that cannot be kept.
std::string pathLine(std::string_view kind, const FcChar8* path)
{
    const auto* name = reinterpret_cast<const char*>(path);
    if (!keepable(name))
        return {};
    return std::string(kind) + '\t' + name + '\t' + statOf(name) + '\n';
}

// Each path of a list as a line, but those of `skipped`; false where one
// cannot be kept. `names` gathers the paths.
bool addPathLines(std::string& text, std::string_view kind, FcStrList* paths, std::set<std::string>* names = nullptr,
                  const std::set<std::string>* skipped = nullptr)
{
    bool keptAll = true;
    while (const FcChar8* path = FcStrListNext(paths)) {
        const auto* name = reinterpret_cast<const char*>(path);
        if (skipped && skipped->contains(name))
            continue;
        const std::string line = pathLine(kind, path);
        keptAll = keptAll && !line.empty();
        text += line;
        if (names)
            names->insert(name);
    }
    FcStrListDone(paths);
    return keptAll;
}

// A face's file and its index in it.
struct FaceName {
    std::string_view file;
    int index = 0;
    auto operator<=>(const FaceName&) const = default;
};

std::optional<FaceName> nameOf(const FcPattern* face)
{
    FcChar8* file = nullptr;
    FaceName name;
    if (FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch
        || FcPatternGetInteger(face, FC_INDEX, 0, &name.index) != FcResultMatch)
        return {};
    name.file = reinterpret_cast<const char*>(file);
    return name;
}

// The faces of each folder's fontconfig cache, loaded once a folder.
class FolderFaces {
public:
    explicit FolderFaces(FcConfig* config)
        : config_(config)
    {
    }
    FolderFaces(const FolderFaces&) = delete;
    FolderFaces& operator=(const FolderFaces&) = delete;
    ~FolderFaces()
    {
        for (auto& [folder, loaded] : loaded_) {
            if (loaded.faces)
                FcFontSetDestroy(loaded.faces);
            if (loaded.cache)
                FcDirCacheUnload(loaded.cache);
        }
    }

    // The face named at `position` in its folder's cache, the one fontconfig
    // holds valid for the folder; null if it is not there.
    FcPattern* at(const FaceName& name, int position)
    {
        const FcFontSet* faces = of(name.file).faces;
        if (!faces || position >= faces->nfont || nameOf(faces->fonts[position]) != name)
            return nullptr;
        return faces->fonts[position];
    }

    // Where `face`, named `name`, is in its folder's cache, or -1. A face
    // of the configuration is mostly the very pattern of the cache that
    // fontconfig holds for its folder; any other is looked for by name.
    int positionOf(const FcPattern* face, const FaceName& name)
    {
        const FcFontSet* faces = of(name.file).faces;
        if (!faces)
            return -1;
        const auto begin = faces->fonts, end = faces->fonts + faces->nfont;
        auto found = std::find(begin, end, face);
        if (found == end)
            found = std::find_if(begin, end, [&](const FcPattern* other) { return nameOf(other) == name; });
        return found == end ? -1 : static_cast<int>(found - begin);
    }

private:
    struct Loaded {
        FcCache* cache = nullptr;
        FcFontSet* faces = nullptr;
    };

    Loaded& of(std::string_view file)
    {
        const std::size_t slash = file.rfind('/');
        const std::string_view folder = slash == std::string_view::npos ? std::string_view{} : file.substr(0, slash);
        auto found = loaded_.find(folder);
        if (found == loaded_.end()) {
            found = loaded_.try_emplace(std::string(folder)).first;
            Loaded& loaded = found->second;
            loaded.cache = FcDirCacheLoad(reinterpret_cast<const FcChar8*>(found->first.c_str()), config_, nullptr);
            loaded.faces = loaded.cache ? FcCacheCopySet(loaded.cache) : nullptr;
        }
        return found->second;
    }

    FcConfig* config_;
    std::map<std::string, Loaded, std::less<>> loaded_;
};

// A line's fields, split at its tabs: false unless it has `count` of them.
template <std::size_t count> bool splitFields(std::string_view line, std::array<std::string_view, count>& fields)
{
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return false;
        fields[i] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    fields[count - 1] = line;
    return line.find('\t') == std::string_view::npos;
}

template <typename Number> bool parseNumber(std::string_view text, Number& number, int base = 10)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    return error == std::errc{} && end == text.data() + text.size() && number >= 0;
}

// FNV-1a: enough to tell a list cut or altered by accident from a whole one.
std::uint64_t checksum(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return hash;
}

std::size_t faceLines(std::string_view text)
{
    std::size_t count = text.starts_with("face\t") ? 1 : 0;
    for (std::size_t at = text.find("\nface\t"); at != std::string_view::npos; at = text.find("\nface\t", at + 1))
        ++count;
    return count;
}

// The list's bytes above its last line, where that line proves them whole.
std::optional<std::string_view> sealedBody(std::string_view text)
{
    if (!text.ends_with('\n'))
        return {};
    const std::size_t start = text.rfind('\n', text.size() - 2) + 1; // npos + 1: the text is one line
    const std::string_view body = text.substr(0, start);
    std::array<std::string_view, 3> last;
    std::size_t faces = 0;
    std::uint64_t sum = 0;
    if (!splitFields(text.substr(start, text.size() - start - 1), last) || last[0] != "end"
        || !parseNumber(last[1], faces) || !parseNumber(last[2], sum, 16) || faces != faceLines(body)
        || sum != checksum(body))
        return {};
    return body;
}

// The program's folder in the user's cache folder, or none.
std::string programsCacheFolder()
{
    const std::string cache = PrivateCacheFile::userCacheFolder();
    return cache.empty() ? cache : cache + "/quorvexr";
}

// A string fontconfig made, as a line's field, or nothing.
std::string taken(FcChar8* text)
{
    if (!text)
        return {};
    std::string field = reinterpret_cast<const char*>(text);
    std::free(text);
    return keepable(field) ? field : std::string();
}

} // namespace

std::string FallbackFacesCache::sealed(std::string body)
{
    char last[64];
    std::snprintf(last, sizeof last, "end\t%zu\t%016" PRIx64 "\n", faceLines(body), checksum(body));
    return body + last;
}

FallbackFacesCache::FallbackFacesCache(FcConfig* config)
    : config_(config)
    , file_(programsCacheFolder(), "fallback-faces")
{
    if (FcConfigGetSysRoot(config))
        return;

    std::string key = firstLine;
    key += "fontconfig\t" + std::to_string(FcGetVersion()) + '\n';
    // What the sorted pattern takes from outside the configuration's
    // files, where fontconfig's rules and defaults make it: every language
    // of the environment, the desktop's name, and fontconfig's defaults
    // (the program's name, the sizes and the rest). Its rules are keyed
    // by their files below.
    FcStrSet* languages = FcGetDefaultLangs();
    FcStrList* each = languages ? FcStrListCreate(languages) : nullptr;
    if (languages)
        FcStrSetDestroy(languages);
    if (!each)
        return;
    std::string languagesLine;
    while (const FcChar8* language = FcStrListNext(each)) {
        if (!languagesLine.empty())
            languagesLine += ':';
        languagesLine += reinterpret_cast<const char*>(language);
    }
    FcStrListDone(each);
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    FcPattern* defaults = FcPatternCreate();
    if (!defaults)
        return;
    FcDefaultSubstitute(defaults);
    const std::string defaultsLine = taken(FcNameUnparse(defaults));
    FcPatternDestroy(defaults);
    if (!keepable(languagesLine) || (desktop && !keepable(desktop)) || defaultsLine.empty())
        return;
    key += "languages\t" + languagesLine + '\n';
    key += "desktop\t" + std::string(desktop ? desktop : "") + '\n';
    key += "defaults\t" + defaultsLine + '\n';
    // Before the faces are gathered, the font folders are the configured ones.
    if (!addPathLines(key, "config", FcConfigGetConfigFiles(config))
        || !addPathLines(key, "folder", FcConfigGetFontDirs(config), &configuredFolders_))
        return;
    key_ = std::move(key);
}

std::optional<std::vector<FcPattern*>> FallbackFacesCache::read() const
{
    if (key_.empty())
        return {};
    const std::optional<std::string> bytes = file_.read(largestFile);
    if (!bytes)
        return {};
    const std::optional<std::string_view> body = sealedBody(*bytes);
    if (!body || !body->starts_with(key_))
        return {};
    std::string_view text = *body;
    text.remove_prefix(key_.size());

    struct Face {
        FaceName name;
        int position;
    };
    std::vector<Face> faces;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return {};
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        std::array<std::string_view, 3> folder;
        std::array<std::string_view, 4> face;
        Face found;
        if (splitFields(line, folder) && folder[0] == "subfolder") {
            if (statOf(std::string(folder[1]).c_str()) != folder[2])
                return {};
        } else if (splitFields(line, face) && face[0] == "face" && parseNumber(face[1], found.position)
                   && parseNumber(face[2], found.name.index)) {
            found.name.file = face[3];
            faces.push_back(found);
        } else {
            return {};
        }
    }

    FolderFaces folders(config_);
    std::vector<FcPattern*> found;
    for (const Face& face : faces) {
        FcPattern* pattern = folders.at(face.name, face.position);
        if (!pattern) {
            for (FcPattern* kept : found)
                FcPatternDestroy(kept);
            return {};
        }
        FcPatternReference(pattern);
        found.push_back(pattern);
    }
    return found;
}

void FallbackFacesCache::write(const std::vector<FcPattern*>& faces) const
{
    if (key_.empty())
        return;
    std::string text = key_;
    // The folders below the configured ones, found as the faces were gathered.
    if (!addPathLines(text, "subfolder", FcConfigGetFontDirs(config_), nullptr, &configuredFolders_))
        return;

    FolderFaces folderFaces(config_);
    for (const FcPattern* face : faces) {
        const std::optional<FaceName> name = nameOf(face);
        const int position = name ? folderFaces.positionOf(face, *name) : -1;
        if (position < 0 || !keepable(name->file))
            return;
        text += "face\t" + std::to_string(position) + '\t' + std::to_string(name->index) + '\t'
                + std::string(name->file) + '\n';
    }
    // A list that cannot be kept is simply not there: the next start finds
    // the faces again.
    file_.write(sealed(std::move(text)));
}

} // namespace quorvexr
