#pragma once
#include <string>
#include <utility>
#include <vector>

#include "content/look/ToyKind.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

class DPResourcesManager;
class Engine;
class Resources;
class FidgetObj;
class Scene;
class Transform;

/// Builds the toy catalogue from its tag file (content/resources/Catalogue/Toys.txt): one
/// inactive template object per toy, holding its FidgetObj and its Look, under one catalogue
/// object that lives across scene loads.
class CatalogueBuilder {
public:
    /// What a toy looks like, for the renderer to turn into a model and an icon.
    struct Shape {
        /// The kind of toy (a bare look is a ball); ToyKinds holds each kind's name and parts.
        ToyKind kind = ToyKind::Ball;
        /// An outline or figure within the kind ("heart", "cat", ...), or empty.
        std::string form;
        /// Named part colours, in file order ("body", "accent", ...).
        std::vector<std::pair<std::string, Color>> colours;
        /// Named counts, in file order ("arms" 3, "domes" 36, ...).
        std::vector<std::pair<std::string, int>> counts;

        /// The colour of a part, or the fallback.
        Color ColourOf(const std::string& part, Color fallback = Color::White()) const;
        /// A count, or the fallback.
        int CountOf(const std::string& what, int fallback = 0) const;
    };

    /// One toy of the file.
    struct Entry {
        /// The toy id.
        int id = -1;
        /// The name shown to the player.
        std::string name;
        /// Dollars (0 for a special toy without a price line).
        int price = 0;
        /// A special toy.
        bool special = false;
        /// How it looks.
        Shape shape;
    };

    /// A toy's look, on its template and on every live toy made from it.
    class Look : public Component {
        DW_COMPONENT(Look, Component)
    public:
        /// The name shown to the player.
        std::string m_displayName;
        /// How the toy looks.
        Shape m_shape;
    };

    /// The well-formed entries of a catalogue text, in file order; one message per problem
    /// (bad entry, duplicate id, unreadable file) is appended to `errors`.
    static std::vector<Entry> Parse(const std::string& text, std::vector<std::string>& errors);
    /// The entries of the catalogue file at `path` among the resources; one message per problem
    /// is appended to `errors`, and one when the file lacks any of the starting toys (a game
    /// cannot start from it).
    static std::vector<Entry> Read(const Resources& resources, const std::string& path,
                                   std::vector<std::string>& errors);
    /// A catalogue object with a template per entry, built into a scene.
    static DPResourcesManager* Build(Scene& scene, const std::vector<Entry>& entries);
    /// The process's catalogue: the one already built, or one built from the resource file
    /// and kept across scene loads. Problems in the file are logged as errors, and so is a
    /// file that lacks any of the starting toys (with how many toys it gave) or ends before
    /// its closing brace; a catalogue with any of these problems is not whole.
    static DPResourcesManager* Catalogue(Engine& engine,
                                         const std::string& path = "Catalogue/Toys");
    /// A live toy made from a template: object named after the toy, its FidgetObj and Look.
    static FidgetObj* MakeToy(const FidgetObj& tmpl, Transform* parent);

    /// The highest price a toy may have, in dollars; a collection's value is summed from these.
    static constexpr int MAX_PRICE = 1'000'000;

    /// Name of the catalogue object.
    static constexpr const char* OBJECT_NAME = "ToyCatalogue";
};
