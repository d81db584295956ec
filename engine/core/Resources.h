#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// Resources by path: text files under the resource folder (path without extension, ".txt"
/// or as given), and objects that code registers under a path. The folder is found at run
/// time, never through a path built in, so an installed or moved program finds its own.
class Resources {
public:
    /// Reads resources from a folder ("" reads no files; default: the first folder found).
    explicit Resources(std::string root = DefaultRoot());

    /// The text of a resource, or nothing when it doesn't exist. Paths may not leave the root.
    std::optional<std::string> LoadText(const std::string& path) const;
    /// Registers a generated text under a path (it wins over a file).
    void RegisterText(const std::string& path, std::string text);
    /// Registers a generated object under a path.
    template <class T>
    void Register(const std::string& path, std::shared_ptr<T> obj) {
        m_makers.erase(path);
        m_objects[path] = obj;
    }
    /// Registers how to make an object that is made only when first loaded: costly things
    /// (a synthesised sound) that many runs never use cost nothing until one does.
    template <class T>
    void RegisterMaker(const std::string& path, std::function<std::shared_ptr<T>()> make) {
        m_objects.erase(path);
        m_makers[path] = [make = std::move(make)]() -> std::any { return make(); };
    }
    /// Whether an object is registered under a path, made yet or not.
    bool Has(const std::string& path) const {
        return m_objects.count(path) > 0 || m_makers.count(path) > 0;
    }
    /// A registered object of type T (made now if only its maker was registered), or nullptr.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) const {
        auto it = m_objects.find(path);
        if (it == m_objects.end()) it = Made(path);
        if (it == m_objects.end()) return nullptr;
        if (auto* p = std::any_cast<std::shared_ptr<T>>(&it->second)) return *p;
        return nullptr;
    }
    /// The object of type T registered under a path, else what `make` returns, registered there
    /// so the next caller gets the same one (pictures painted in code are made once per engine).
    template <class T, class Make>
    std::shared_ptr<T> LoadOrMake(const std::string& path, Make&& make) {
        if (std::shared_ptr<T> kept = Load<T>(path)) return kept;
        std::shared_ptr<T> made = make();
        Register<T>(path, made);
        return made;
    }
    /// The folder files are read from.
    const std::string& Root() const { return m_root; }
    /// Where the resource folder is looked for, in order: $DEALWICK_RESOURCES, beside the
    /// program (<exe>/../share/dealwick3d, as installed and as in a build tree), then
    /// dealwick3d in each of $XDG_DATA_DIRS (default /usr/local/share:/usr/share).
    static std::vector<std::string> SearchPlaces();
    /// The first of the places that is a folder, or "" when none is.
    static std::string FindRoot(const std::vector<std::string>& places);
    /// FindRoot(SearchPlaces()).
    static std::string DefaultRoot();

private:
    // The object of a registered maker, made and kept (or m_objects.end() when there is none).
    std::map<std::string, std::any>::iterator Made(const std::string& path) const;

    std::string m_root;
    std::map<std::string, std::string> m_texts;
    // Made on first load, so a const Resources can still make what it was given a maker for.
    mutable std::map<std::string, std::any> m_objects;
    std::map<std::string, std::function<std::any()>> m_makers;
};
