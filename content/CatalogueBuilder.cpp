/*
 * Turns a text catalogue of toys into checked entries, then into inactive template objects, and
 * copies those templates into live toys. Catalogue drives the loading: it returns the persistent
 * catalogue if there is one, and otherwise goes through Read, Parse and Build and keeps the result
 * across scene loads. Problems are collected in one list of messages along the way instead of
 * stopping the work, so a bad toy is dropped while the rest load, and a single message marks the
 * catalogue as not whole. Build also stores MakeToy in the catalogue as its factory, the function
 * that clones a template with its look.
 */
#include "content/CatalogueBuilder.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "content/look/ToyKinds.h"
#include "content/look/ToyModelBuilder.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/services/TagFile.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/GameLoader.h"

using Zev::TagDir;
using Zev::TagFile;
using Zev::TagLine;

namespace {

// Reads one toy directory; false (with the reason) when it is not a usable toy.
bool ReadEntry(const TagDir& dir, CatalogueBuilder::Entry& e, std::string& why) {
    e.special = dir.m_name == "Special";
    int id = -1;
    // The id is the directory's attribute, not a line of its own. Wrapping it in a made-up line
    // lets the usual argument parser read it; without an attribute the line has no arguments and
    // the toy is refused.
    TagLine idLine("id");
    if (dir.m_attribute) idLine.m_tags.push_back(*dir.m_attribute);
    if (!idLine.GetArgInt(0, id) || id < 0) {
        why = "needs a toy id of 0 or more after its name";
        return false;
    }
    e.id = id;
    bool hasKind = false;
    if (!dir.m_dirs.empty()) {
        // Toys hold lines only: a directory inside one is the next toy after a missing "}".
        why = fmt::format("holds \"{}\" inside it (is its closing brace missing?)",
                          dir.m_dirs.front()->m_name);
        return false;
    }
    // Lines may come in any order, and what is required is checked only after the loop. A second
    // kind line replaces the first, while colour and count lines add up in file order.
    for (TagLine* line : dir.m_lines) {
        const std::string& key = line->m_name;
        if (key == "name") {
            if (!line->GetArgString(0, e.name)) {
                why = "has an empty name";
                return false;
            }
        } else if (key == "price") {
            if (!line->GetArgInt(0, e.price) || e.price < 0 ||
                e.price > CatalogueBuilder::MAX_PRICE) {
                why = fmt::format("has a price that is not a whole number of dollars from 0 to {}",
                                  CatalogueBuilder::MAX_PRICE);
                return false;
            }
        } else if (key == "kind") {
            std::string name;
            line->GetArgString(0, name);
            const ToyKinds::Row* row = ToyKinds::Find(name);
            if (!row) {
                why = fmt::format("has an unknown kind \"{}\" (the kinds are: {})", name,
                                  ToyKinds::Names());
                return false;
            }
            e.shape.kind = row->kind;
            hasKind = true;
        } else if (key == "form") {
            line->GetArgString(0, e.shape.form);
        } else if (key == "colour") {
            std::string part;
            Color c;
            if (!line->GetArgString(0, part) || !line->GetArgColor(1, c, false)) {
                why = "has a colour line that is not: colour <part> [r g b a]";
                return false;
            }
            e.shape.colours.emplace_back(part, c);
        } else if (key == "count") {
            std::string what;
            int n = 0;
            if (!line->GetArgString(0, what) || !line->GetArgInt(1, n) || n < 0) {
                why = "has a count line that is not: count <what> <number>";
                return false;
            }
            e.shape.counts.emplace_back(what, n);
        } else {
            why = fmt::format("has an unknown line \"{}\"", key);
            return false;
        }
    }
    // A price line of 0 passes the range check above for both sorts, but here an ordinary toy
    // needs more than 0 while a special one may be free of a price. Only the first problem found
    // is reported. Success is an empty reason, so the caller must pass in an empty string.
    if (e.name.empty())
        why = "has no name";
    else if (!e.special && e.price <= 0)
        why = "has no price";
    else if (!hasKind)
        why = fmt::format("has no kind (one of: {})", ToyKinds::Names());
    else if (e.shape.colours.empty())
        why = "has no colour";
    return why.empty();
}

// Keeps the name and shape on the object itself, so that MakeToy can later read them from a
// template and put them on the copy.
void AddLook(SceneObject* obj, const std::string& name, const CatalogueBuilder::Shape& shape) {
    auto* look = obj->AddComponent<CatalogueBuilder::Look>();
    look->m_displayName = name;
    look->m_shape = shape;
}

}  // namespace

// Searches in file order, so when a part is listed twice the first colour wins.
Color CatalogueBuilder::Shape::ColourOf(const std::string& part, Color fallback) const {
    for (const auto& [name, c] : colours)
        if (name == part) return c;
    return fallback;
}

// As with colours the first match wins. A count written as 0 is returned as 0; the fallback is
// only for a name that is not listed.
int CatalogueBuilder::Shape::CountOf(const std::string& what, int fallback) const {
    for (const auto& [name, n] : counts)
        if (name == what) return n;
    return fallback;
}

// Messages are appended to the caller's list, which is not cleared first. Text that does not parse
// at all gives an empty result, while a missing closing brace is reported and the toys read so far
// are still used.
std::vector<CatalogueBuilder::Entry> CatalogueBuilder::Parse(const std::string& text,
                                                             std::vector<std::string>& errors) {
    std::vector<Entry> out;
    TagFile file;
    if (file.LoadFromData(text) != 0) {
        errors.push_back("the catalogue is not a valid tag file: " + file.m_error);
        return out;
    }
    // The parser takes the end of the text for the missing braces: say so, as a file cut
    // short has lost the toys after the cut.
    if (!file.m_root->m_closed)
        errors.push_back("catalogue: the file ends before its closing brace (was it cut short?)");
    std::set<int> seen;
    for (const TagDir* dir : file.m_root->m_dirs) {
        const std::string label =
            fmt::format("{} {}", dir->m_name, dir->m_attribute ? *dir->m_attribute : "");
        if (dir->m_name != "Toy" && dir->m_name != "Special") {
            errors.push_back(
                fmt::format("catalogue: \"{}\" is neither a Toy nor a Special", label));
            continue;
        }
        Entry e;
        std::string why;
        if (!ReadEntry(*dir, e, why)) {
            errors.push_back(fmt::format("catalogue: {} {}; left out", label, why));
            continue;
        }
        // Ordinary and special toys share one set of ids. An id is taken only once its toy has
        // been accepted: if the first toy 5 has no price and is left out, a later valid toy 5 is
        // kept, and a third one is refused as a repeat.
        if (!seen.insert(e.id).second) {
            errors.push_back(
                fmt::format("catalogue: {} repeats an id already used; left out", label));
            continue;
        }
        out.push_back(std::move(e));
    }
    return out;
}

DPResourcesManager* CatalogueBuilder::Build(Scene& scene, const std::vector<Entry>& entries) {
    CreationBatch batch(scene.engine());
    SceneObject* root = scene.CreateObject(OBJECT_NAME);
    auto* catalogue = root->AddComponent<DPResourcesManager>();
    catalogue->m_toyFactory = &CatalogueBuilder::MakeToy;
    for (const Entry& e : entries) {
        SceneObject* obj = scene.CreateObject(e.name, root->transform());
        // Templates never run: their components wake only on the live copies.
        obj->SetActive(false);
        // Components are added only now that the object is inactive; added before the switch-off,
        // they would sit on an active object.
        auto* toy = obj->AddComponent<FidgetObj>();
        toy->m_index = e.id;
        toy->m_isSpecial = e.special;
        // A special toy without a price leaves m_price at the value FidgetObj gives it, instead of
        // overwriting that with 0.
        if (!e.special || e.price > 0) toy->m_price = e.price;
        AddLook(obj, e.name, e.shape);
        (e.special ? catalogue->m_specialObjs : catalogue->m_allObjs).emplace_back(toy);
    }
    return catalogue;
}

// A resource that cannot be loaded leaves the list empty, so the check of starting toys below adds
// its own message to the one about the resource.
std::vector<CatalogueBuilder::Entry> CatalogueBuilder::Read(const Resources& resources,
                                                            const std::string& path,
                                                            std::vector<std::string>& errors) {
    std::vector<Entry> entries;
    if (const auto text = resources.LoadText(path))
        entries = Parse(*text, errors);
    else
        errors.push_back(fmt::format("catalogue: no resource \"{}\"", path));
    // The game's file must hold every starting toy; fewer usually means a brace went missing
    // and the rest of the file was read as part of one toy.
    int missing = 0;
    // Counts the ids that no entry has, special or not, and reports them in one message: a file
    // lacking only ids 0 and 1 gives 2 missing. Higher ids do not make up for a gap.
    for (int id = 0; id < GameLoader::STARTING_ID_COUNT; ++id)
        if (std::none_of(entries.begin(), entries.end(),
                         [id](const Entry& e) { return e.id == id; }))
            ++missing;
    if (missing > 0)
        errors.push_back(fmt::format(
            "catalogue: only {} toys loaded from \"{}\"; {} of the starting toys 0 to {} are "
            "missing",
            entries.size(), path, missing, GameLoader::STARTING_ID_COUNT - 1));
    return entries;
}

// The path matters only on the call that builds the catalogue; once it exists, later calls return
// it whatever path they give.
DPResourcesManager* CatalogueBuilder::Catalogue(Engine& engine, const std::string& path) {
    if (SceneObject* existing = engine.scenes().persistent().Find(OBJECT_NAME))
        if (auto* catalogue = existing->GetComponent<DPResourcesManager>()) return catalogue;
    std::vector<std::string> errors;
    const std::vector<Entry> entries = Read(engine.resources(), path, errors);
    for (const std::string& e : errors) Debug::LogError(e);
    Scene* scene = engine.scenes().GetActiveScene();
    // Without an active scene the templates are built straight into the persistent one, and the
    // move below is not needed.
    DPResourcesManager* catalogue = Build(scene ? *scene : engine.scenes().persistent(), entries);
    // One toy left out is enough to clear this flag, though the catalogue is still returned with
    // the toys that did load.
    catalogue->m_whole = errors.empty();
    if (scene) engine.scenes().DontDestroyOnLoad(catalogue->gameObject());
    return catalogue;
}

FidgetObj* CatalogueBuilder::MakeToy(const FidgetObj& tmpl, Transform* parent) {
    Engine& engine = tmpl.engine();
    // A copy with a parent is created in the parent's own scene, which need not be the active one.
    SceneObject* obj = parent ? parent->gameObject()->scene()->CreateObject(tmpl.name(), parent)
                              : engine.CreateObject(tmpl.name());
    CreationBatch batch(engine);
    auto* toy = obj->AddComponent<FidgetObj>();
    toy->CopyTemplateFrom(tmpl);
    // The look must be on the copy before AttachTo runs, as that call is given only the object and
    // no shape. A template without a look yields a toy with no model attached here.
    if (const auto* look = tmpl.GetComponent<Look>()) {
        AddLook(obj, look->m_displayName, look->m_shape);
        ToyModelBuilder::AttachTo(*obj);
    }
    return toy;
}
