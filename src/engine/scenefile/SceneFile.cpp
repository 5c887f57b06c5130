/*
 * Builds the objects of a scene from XML in two passes. The first walks the document in order,
 * reads templates and resources, and creates objects and components at once, but only collects the
 * component fields. The second sets those fields and binds events when every object exists, so a
 * reference may point forward in the file. Load reads a file and hands it to LoadText, which runs
 * a Loader while the scene holds back Awake; LoadMore adds further text with the options the scene
 * remembered. Errors are thrown as exceptions, and objects created before the error are not
 * removed here.
 */
#include "engine/scenefile/SceneFile.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <stdexcept>

#include "engine/Assets.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine::SceneFile {
namespace {

using Params = std::map<std::string, std::string, std::less<>>;

// A parsed file with its text. Node offsets count into the text, so both are kept together for as
// long as errors may be reported. Templates and nodes point into this object, so it must stay at
// its address.
struct Source {
    std::string name;
    std::string text;
    pugi::xml_document document;

    // Every field carries its line for errors, so the line breaks are indexed once rather than counted
    // from the start for each one.
    int LineOf(const pugi::xml_node& node) const {
        const ptrdiff_t offset = node.offset_debug();
        if (offset < 0) return 0;
        // Built at the first request and kept. The member is mutable so that this const method can
        // fill it; the text must not change afterwards.
        if (!lineBreaks_) {
            lineBreaks_.emplace();
            for (size_t i = 0; i < text.size(); ++i)
                if (text[i] == '\n') lineBreaks_->push_back(i);
        }
        const size_t at = std::min<size_t>(static_cast<size_t>(offset), text.size());
        return 1 + static_cast<int>(std::lower_bound(lineBreaks_->begin(), lineBreaks_->end(), at) -
                                    lineBreaks_->begin());
    }
    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& message) const {
        throw SceneFileError(name, LineOf(node), message);
    }

  private:
    mutable std::optional<std::vector<size_t>> lineBreaks_;
};

// The object is kept as an XML node, not as a built object: each use walks it again with its own
// parameters. Both source and node point into the Loader's sources_.
struct Template {
    const Source* source;
    pugi::xml_node object;
    std::map<std::string, std::optional<std::string>, std::less<>> params;  // no value: required
};

// A component made in the first pass, with the fields to set in the second.
struct Pending {
    // The component already sits on its object, and this is only a pointer to it. Fields are
    // applied from front to back, so a later entry with the same name wins.
    Component* component;
    const ComponentRegistry::Type* type;
    std::vector<FieldValue> fields;
};

// Function-local static, created at the first call and shared by all scenes. It is returned by
// reference so that SetOperationErrorHandler can replace it.
SceneFile::OperationErrorHandler& ErrorHandler() {
    static SceneFile::OperationErrorHandler handler;
    return handler;
}

// Called from event listeners long after loading, when no caller of the loader is left to catch an
// exception. Without a handler the failure goes to the log.
void OperationFailed(const std::string& operation, const std::exception& error) {
    if (const auto& handler = ErrorHandler())
        handler(operation, error);
    else
        Log::Error(operation + " failed: " + error.what());
}

// Keeps the trailing slash so that a relative path can be appended directly: "Scenes/UI/Menu.xml"
// gives "Scenes/UI/", and "Menu.xml" gives an empty string. Only '/' counts as a separator.
std::string Folder(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The result is a view into the argument and lives only as long as that text. Text of blanks alone
// needs the early return, as there is no last character to measure to. For "  ab " the first kept
// index is 2 and the last 3, so the length is 2.
std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Serves one text and is then thrown away. Templates and resource ids therefore do not carry over
// to a later LoadMore; that text needs its own <use> and <resources>. As the FieldContext it is
// also what field values ask for objects, materials, meshes and sprites, so they must not outlive
// it.
class Loader final : public FieldContext {
  public:
    // Options are held by reference and must outlive the loader. The registry is checked once
    // here, and the methods below use it without asking again.
    Loader(Scene& scene, const Options& options) : scene_(scene), options_(options) {
        if (!options_.registry) throw std::invalid_argument("SceneFile needs a component registry");
    }

    void Run(std::string_view text, const std::string& name) {
        // The text is copied because the Source must own what its node offsets refer to.
        const Source& source = Parse(name, std::string(text));
        const pugi::xml_node root = source.document.document_element();
        if (std::string_view(root.name()) != "scene") source.Fail(root, "the root element must be <scene>");
        for (const pugi::xml_attribute& a : root.attributes())
            if (std::string_view(a.name()) != "name")
                source.Fail(root, "<scene> has no attribute \"" + std::string(a.name()) + "\"");
        // Order matters for <use>: it must stand before the first object that names one of its
        // templates. <resources> may stand anywhere, since ids are looked up in the second pass.
        // With the default parse options XML comments make no nodes, but stray text between
        // elements does; its name is empty, so it ends in the error below.
        for (const pugi::xml_node& child : root.children()) {
            const std::string_view element = child.name();
            if (element == "use")
                Use(source, child);
            else if (element == "resources")
                Resources(source, child);
            else if (element == "object")
                Build(source, child, nullptr, {}, 0);
            else
                source.Fail(child, "unknown element <" + std::string(element) + "> in <scene>");
        }
        // The second pass, in the order the components were created. It must wait for the loop
        // above, or references to later objects and events for later controllers would not be
        // found.
        for (Pending& pending : pending_) SetFields(pending);
    }

    GameObject* FindObject(std::string_view path) const override {
        const size_t slash = path.find('/');
        // A bare name is left to the scene's own search; a path with a slash must start at a root
        // object.
        if (slash == std::string_view::npos) return scene_.Find(path);
        for (const auto& root : scene_.rootObjects())
            if (root->name == path.substr(0, slash)) {
                // For "Menu/Panel/Title" the root is "Menu" and the rest, "Panel/Title", is
                // searched below it. Several roots may share a name, so a miss goes on to the next
                // one.
                Transform* found = root->transform().Find(path.substr(slash + 1));
                if (found) return &found->gameObject();
            }
        return nullptr;
    }
    std::shared_ptr<Material> FindMaterial(std::string_view id) const override {
        // An unknown id gives nullptr; reporting it is left to the field that asked, which knows
        // its file and line.
        auto it = materials_.find(id);
        return it == materials_.end() ? nullptr : it->second;
    }
    std::shared_ptr<Mesh> FindMesh(std::string_view id) const override {
        auto it = meshes_.find(id);
        return it == meshes_.end() ? nullptr : it->second;
    }
    ui::Sprite LoadSprite(std::string_view name) const override {
        // Without a sprite source in the options, each name yields an empty sprite.
        return options_.sprites ? options_.sprites(name) : ui::Sprite{};
    }

  private:
    const Source& Parse(const std::string& name, std::string text) {
        // The Source is created in its final place before parsing, because an XML document cannot
        // be copied and its nodes must keep pointing to the same object.
        Source& source = sources_.emplace_back();
        source.name = name;
        source.text = std::move(text);
        // load_buffer parses its own copy, so source.text stays as written and LineOf can still
        // count its line breaks.
        const pugi::xml_parse_result result =
            source.document.load_buffer(source.text.data(), source.text.size(), pugi::parse_default);
        if (!result) {
            // No node exists to ask for a line, so the breaks up to the parser's offset are
            // counted directly, with the offset limited to the end of the text.
            const auto end = source.text.begin() + std::min<ptrdiff_t>(result.offset, source.text.size());
            const int line = 1 + static_cast<int>(std::count(source.text.begin(), end, '\n'));
            throw SceneFileError(name, line, std::string("not well-formed XML: ") + result.description());
        }
        return source;
    }

    std::string ReadFile(const std::string& path) const {
        // The reader from the options takes the place of the asset package entirely; there is no
        // fallback from one to the other.
        if (options_.read) return options_.read(path);
        const std::vector<uint8_t> bytes = Assets::Read(path);
        return std::string(bytes.begin(), bytes.end());
    }

    // The attribute's text with "$name" replaced by the template parameters ("$$" is a '$').
    std::string Text(const Source& source, const pugi::xml_node& node, std::string_view raw,
                     const Params& params) const {
        // With title = "Play", "$title: $$5" becomes "Play: $5". Inserted values are not scanned
        // again, so a '$' inside a parameter's value stays as it is. Outside a template params is
        // empty, and a single '$' is an error.
        std::string out;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '$') {
                out += raw[i];
                continue;
            }
            if (i + 1 < raw.size() && raw[i + 1] == '$') {
                out += '$';
                ++i;
                continue;
            }
            // The name takes as many letters, digits and underscores as follow. "$sizepx"
            // therefore asks for "sizepx", never for "size" followed by "px".
            size_t end = i + 1;
            while (end < raw.size() &&
                   (std::isalnum(static_cast<unsigned char>(raw[end])) || raw[end] == '_'))
                ++end;
            const std::string_view name = raw.substr(i + 1, end - i - 1);
            auto it = params.find(name);
            if (name.empty() || it == params.end())
                source.Fail(node, "no template parameter \"$" + std::string(name) + "\" here");
            out += it->second;
            // Stands on the last character of the name, as the loop's own ++i moves past it.
            i = end - 1;
        }
        return out;
    }

    void Use(const Source& source, const pugi::xml_node& node) {
        // The attribute exists and the first attribute has no successor, so it is the only one.
        const pugi::xml_attribute file = node.attribute("templates");
        if (!file || node.first_attribute().next_attribute())
            source.Fail(node, "<use> takes one attribute, templates=\"FILE\"");
        // Relative to the file that holds the <use>, so a template file can name its neighbours
        // whichever scene uses it.
        const std::string path = Folder(source.name) + file.value();
        // A template file that uses itself, through a folder link or a chain of paths, ends here.
        if (++useDepth_ > kMaxUseDepth)
            source.Fail(node, "templates use templates too deeply (do they use themselves?)");
        std::string text;
        try {
            text = ReadFile(path);
        } catch (const std::exception& e) {
            // A failure of either reader is reported at the <use> element, where the wrong path is
            // written.
            source.Fail(node, "cannot read the templates \"" + path + "\": " + e.what());
        }
        const Source& templates = Parse(path, std::move(text));
        const pugi::xml_node root = templates.document.document_element();
        if (std::string_view(root.name()) != "templates")
            templates.Fail(root, "the root element must be <templates>");
        for (const pugi::xml_node& t : root.children()) {
            if (std::string_view(t.name()) == "use") {
                // Nested templates land in the same templates_ map and can be named directly by
                // the scene.
                Use(templates, t);
                continue;
            }
            if (std::string_view(t.name()) != "template") templates.Fail(t, "expected <template>");
            const std::string name = t.attribute("name").value();
            if (name.empty()) templates.Fail(t, "a <template> needs a name");
            // Names are shared by all files read in one load. Using the same template file twice,
            // even through two other files, therefore fails at its first template.
            if (templates_.count(name)) templates.Fail(t, "a second template named \"" + name + "\"");
            Template entry{&templates, {}, {}};
            for (const pugi::xml_node& child : t.children()) {
                const std::string_view element = child.name();
                if (element == "param") {
                    const std::string param = child.attribute("name").value();
                    if (param.empty()) templates.Fail(child, "a <param> needs a name");
                    const pugi::xml_attribute fallback = child.attribute("default");
                    // default="" is a real default, the empty text. Only a missing attribute
                    // leaves the optional empty and makes the parameter required.
                    entry.params[param] =
                        fallback ? std::optional<std::string>(fallback.value()) : std::nullopt;
                } else if (element == "object" && !entry.object) {
                    // Only the first <object> gets here; a second one falls into the error branch.
                    entry.object = child;
                } else {
                    templates.Fail(child, "a <template> holds <param>s and one <object>");
                }
            }
            if (!entry.object) templates.Fail(t, "the template \"" + name + "\" has no <object>");
            templates_.emplace(name, std::move(entry));
        }
        // Not reached when something throws, which does no harm: the exception also ends this
        // loader and its count.
        --useDepth_;
    }

    void Resources(const Source& source, const pugi::xml_node& node) {
        for (const pugi::xml_node& r : node.children()) {
            const std::string id = r.attribute("id").value();
            if (id.empty()) source.Fail(r, "a resource needs an id");
            // Materials and meshes share one set of ids, although they are stored in separate
            // maps.
            if (materials_.count(id) || meshes_.count(id)) source.Fail(r, "a second resource \"" + id + "\"");
            const FieldLocation where{source.name, source.LineOf(r)};
            if (std::string_view(r.name()) == "material") {
                auto material = std::make_shared<Material>();
                material->name = id;
                for (const pugi::xml_attribute& a : r.attributes()) {
                    const std::string_view key = a.name();
                    // Resource attributes are taken as written, without parameter replacement,
                    // since resources stand outside templates and a '$' has no special meaning
                    // here.
                    const FieldValue v(a.name(), a.value(), this, where);
                    if (key == "id") continue;
                    if (key == "shader")
                        material->shader = v.text();
                    else if (key == "color")
                        material->color = v.Colour();
                    else if (key == "texture")
                        material->texture = v.text();
                    else if (key == "transparent")
                        material->transparent = v.Bool();
                    else if (key == "queue")
                        material->renderQueue = v.Int();
                    else
                        source.Fail(r, "<material> has no attribute \"" + std::string(key) + "\"");
                }
                // Decided after all attributes are read, so it does not matter where transparent
                // stands. With transparent="true" and no queue the result is 3000, without either
                // it is 2000, and a written queue is kept.
                if (!r.attribute("queue")) material->renderQueue = material->transparent ? 3000 : 2000;
                materials_[id] = material;
            } else if (std::string_view(r.name()) == "mesh") {
                const std::string generator = r.attribute("generator").value();
                const auto* make = options_.registry->FindMeshGenerator(generator);
                if (!make) source.Fail(r, "no mesh generator \"" + generator + "\"");
                // Attributes other than id and generator go to the generator unchecked; the loader
                // does not know which ones it understands.
                std::vector<FieldValue> values;
                for (const pugi::xml_attribute& a : r.attributes())
                    if (std::string_view(a.name()) != "id" && std::string_view(a.name()) != "generator")
                        values.emplace_back(a.name(), a.value(), this, where);
                FieldArguments arguments(std::move(values));
                arguments.SetLocation(where);
                // Generated at once, in the first pass. All fields that name the id share this
                // mesh.
                meshes_[id] = (*make)(arguments);
            } else {
                source.Fail(r, "unknown resource <" + std::string(r.name()) + ">");
            }
        }
    }

    // One <object> (and everything below it) under `parent`.
    void Build(const Source& source, const pugi::xml_node& node, Transform* parent, const Params& params,
               int depth) {
        // Depth grows by one per nested object, whether it comes from the file or from a template.
        // A template with a child that uses the same template would otherwise recurse without end.
        if (depth > 64) source.Fail(node, "objects nest too deeply (a template that uses itself?)");
        GameObject& object = scene_.CreateGameObject("", parent);
        object.name = Text(source, node, node.attribute("name").value(), params);
        const pugi::xml_attribute templateName = node.attribute("template");
        if (templateName) {
            // The template name may contain parameters itself, so an outer template can choose an
            // inner one.
            const std::string name = Text(source, node, templateName.value(), params);
            auto it = templates_.find(name);
            if (it == templates_.end())
                source.Fail(node, "no template \"" + name + "\" (is its file in a <use>?)");
            const Template& t = it->second;
            // A template sees only its own parameters. The caller's are already replaced in the
            // values passed, so a "$name" inside the template never reaches out to the object that
            // uses it.
            Params inner;
            for (const pugi::xml_attribute& a : node.attributes()) {
                const std::string_view key = a.name();
                // These describe the object itself and are not passed on as template parameters.
                if (key == "name" || key == "tag" || key == "layer" || key == "active" || key == "template")
                    continue;
                if (!t.params.count(key))
                    source.Fail(
                        node, "the template \"" + name + "\" has no parameter \"" + std::string(key) + "\"");
                inner[std::string(key)] = Text(source, node, a.value(), params);
            }
            // Fills the gaps left by the use. Defaults are copied as written, so they cannot refer
            // to other parameters.
            for (const auto& [key, fallback] : t.params)
                if (!inner.count(key)) {
                    if (!fallback) source.Fail(node, "the template \"" + name + "\" needs \"" + key + "\"");
                    inner[key] = *fallback;
                }
            // Saved because the header of the template's object may set a name of its own.
            const std::string ownName = object.name;
            // The template's object comes first and the using element second, both onto the same
            // GameObject. The tag, layer and fields of the use therefore override those of the
            // template, while its child objects are added to the template's.
            Header(*t.source, t.object, object, inner);
            Body(*t.source, t.object, object, inner, depth + 1);
            if (!ownName.empty()) object.name = ownName;
        }
        Header(source, node, object, params);
        Body(source, node, object, params, depth + 1);
    }

    void Header(const Source& source, const pugi::xml_node& node, GameObject& object, const Params& params) {
        for (const pugi::xml_attribute& a : node.attributes()) {
            const std::string_view key = a.name();
            const std::string value = Text(source, node, a.value(), params);
            const FieldValue v(a.name(), value, this, {source.name, source.LineOf(node)});
            if (key == "name") {
                // An empty name keeps the one the template gave.
                if (!value.empty()) object.name = value;
            } else if (key == "tag") {
                object.tag = value;
            } else if (key == "active") {
                object.SetActive(v.Bool());
            } else if (key == "layer") {
                // A layer name is tried first, then a number made of digits only. If no layer is
                // called "8", "8" becomes layer 8, while "-1" fails because of its sign. The
                // result must lie from 0 to kLayerCount - 1.
                int layer = Layers::NameToLayer(value);
                if (layer < 0 && !value.empty() && value.find_first_not_of("0123456789") == std::string::npos)
                    layer = v.Int();
                if (layer < 0 || layer >= Layers::kLayerCount) v.Fail("no layer \"" + value + "\"");
                object.layer = layer;
            } else if (key != "template" && !node.attribute("template")) {
                // On an object with a template, other attributes are parameters and Build has
                // already checked them, so only a plain object is strict here.
                source.Fail(node, "<object> has no attribute \"" + std::string(key) + "\"");
            }
        }
    }

    void Body(const Source& source, const pugi::xml_node& node, GameObject& object, const Params& params,
              int depth) {
        for (const pugi::xml_node& child : node.children()) {
            const std::string_view element = child.name();
            // The same params go down to child objects, so "$name" works at any depth inside a
            // template.
            if (element == "object")
                Build(source, child, &object.transform(), params, depth);
            else if (element == "rect")
                Rect(source, child, object, params);
            else if (element == "transform")
                Place(source, child, object, params);
            else if (element == "component")
                AddComponent(source, child, object, params);
            else
                source.Fail(child, "unknown element <" + std::string(element) + "> in <object>");
        }
    }

    void Rect(const Source& source, const pugi::xml_node& node, GameObject& object, const Params& params) {
        ui::RectTransform& rect = ui::RequireRectTransform(object);
        // Setters run in the order the attributes are written, each on top of what the earlier
        // ones left.
        for (const pugi::xml_attribute& a : node.attributes()) {
            const std::string_view key = a.name();
            const FieldValue v(a.name(), Text(source, node, a.value(), params), this,
                               {source.name, source.LineOf(node)});
            // Parsed before the key is checked, as every attribute of <rect> is a pair of numbers.
            const Vector2 value = FieldParser<Vector2>::Parse(v);
            if (key == "anchorMin")
                rect.SetAnchorMin(value);
            else if (key == "anchorMax")
                rect.SetAnchorMax(value);
            else if (key == "anchor")
                rect.SetAnchorMin(value), rect.SetAnchorMax(value);
            else if (key == "pivot")
                rect.SetPivot(value);
            else if (key == "position")
                rect.SetAnchoredPosition(value);
            else if (key == "size")
                rect.SetSizeDelta(value);
            else if (key == "offsetMin")
                rect.SetOffsetMin(value);
            else if (key == "offsetMax")
                rect.SetOffsetMax(value);
            else
                source.Fail(node, "<rect> has no attribute \"" + std::string(key) + "\"");
        }
    }

    void Place(const Source& source, const pugi::xml_node& node, GameObject& object, const Params& params) {
        Transform& t = object.transform();
        // Applied in the order written, so position should stand before lookAt, which turns the
        // object from where it is at that moment. lookDirection may have any length but zero, as
        // it is normalized: "0 0 5" becomes "0 0 1".
        for (const pugi::xml_attribute& a : node.attributes()) {
            const std::string_view key = a.name();
            const FieldValue v(a.name(), Text(source, node, a.value(), params), this,
                               {source.name, source.LineOf(node)});
            if (key == "position")
                t.localPosition = FieldParser<Vector3>::Parse(v);
            else if (key == "rotation")
                t.localRotation = FieldParser<Quaternion>::Parse(v);
            else if (key == "scale")
                t.localScale = FieldParser<Vector3>::Parse(v);
            else if (key == "lookAt")
                t.LookAt(FieldParser<Vector3>::Parse(v));
            else if (key == "lookDirection")
                t.SetRotation(LookRotation(glm::normalize(FieldParser<Vector3>::Parse(v))));
            else
                source.Fail(node, "<transform> has no attribute \"" + std::string(key) + "\"");
        }
    }

    void AddComponent(const Source& source, const pugi::xml_node& node, GameObject& object,
                      const Params& params) {
        const std::string typeName = Text(source, node, node.attribute("type").value(), params);
        const ComponentRegistry::Type* type = options_.registry->Find(typeName);
        if (!type) source.Fail(node, "unknown component type \"" + typeName + "\"");
        const FieldLocation where{source.name, source.LineOf(node)};
        std::vector<FieldValue> fields;
        // Parameters are replaced now because params is gone by the second pass. All fields of the
        // component carry the line of its element.
        for (const pugi::xml_attribute& a : node.attributes())
            if (std::string_view(a.name()) != "type")
                fields.emplace_back(a.name(), Text(source, node, a.value(), params), this, where);
        // A type the object has already (from its template) takes the fields on top.
        if (Component* existing = type->get(object)) {
            // The new fields are appended to the waiting list, so they are set last and win:
            // color="1 1 1 1" in the template and color="1 0 0 1" at the use leave the component
            // red. The same type written twice in one <object> is merged in this way too. An event
            // written in both places is bound twice, once per text.
            for (Pending& p : pending_)
                if (p.component == existing) {
                    p.fields.insert(p.fields.end(), fields.begin(), fields.end());
                    return;
                }
        }
        // The component is created now, with its fields still unset, so that references from other
        // objects can find it in the second pass.
        pending_.push_back({&type->add(object), type, std::move(fields)});
    }

    void SetFields(const Pending& pending) {
        for (const FieldValue& field : pending.fields) {
            // Fields are looked up before events. An unknown type already fails in the first pass,
            // an unknown field only here, when all objects exist.
            if (auto setter = pending.type->fields.find(field.name()); setter != pending.type->fields.end()) {
                setter->second(*pending.component, field);
            } else if (auto event = pending.type->events.find(field.name());
                       event != pending.type->events.end()) {
                Bind(pending, event->second, field);
            } else {
                throw SceneFileError(field.location().file, field.location().line,
                                     pending.type->name + " has no field \"" + field.name() + "\"");
            }
        }
    }

    // "Controller.Operation(argument); ..." as listeners of the control's event.
    void Bind(const Pending& pending, const ComponentRegistry::EventBinder& binder, const FieldValue& field) {
        // For "Menu.Open(Main); Menu.Close()" the loop binds two listeners in that order. The text
        // is cut at each ';' before the brackets are looked at, so an argument cannot contain one.
        std::string_view rest = field.text();
        while (!Trim(rest).empty()) {
            const size_t semicolon = rest.find(';');
            const std::string_view call = Trim(rest.substr(0, semicolon));
            rest = semicolon == std::string_view::npos ? std::string_view{} : rest.substr(semicolon + 1);
            // Skips the empty piece in "A.B();;C.D()".
            if (call.empty()) continue;
            // The first dot and the first bracket count, so the argument may hold further ones, as
            // in "Game.Load(1.5)". Comparing the positions rejects "Load(1.5)", whose only dot is
            // inside the brackets.
            const size_t dot = call.find('.');
            const size_t open = call.find('(');
            if (dot == std::string_view::npos || open == std::string_view::npos || open < dot ||
                call.back() != ')')
                field.Fail("expected \"Controller.Operation(argument)\", not \"" + std::string(call) + "\"");
            const std::string controllerName(Trim(call.substr(0, dot)));
            const std::string operationName(Trim(call.substr(dot + 1, open - dot - 1)));
            // Drops the opening bracket and the last character. "Menu.Open(Main)" has 15
            // characters with '(' at 9, so 15 - 9 - 2 = 4 characters remain: "Main".
            const std::string argument(Trim(call.substr(open + 1, call.size() - open - 2)));
            const ComponentRegistry::Type* type = options_.registry->Find(controllerName);
            if (!type) field.Fail("no controller type \"" + controllerName + "\"");
            auto operation = type->operations.find(operationName);
            if (operation == type->operations.end())
                field.Fail(controllerName + " has no operation \"" + operationName + "\"");
            // The controller is looked up once, at load time, and the first object that has it is
            // taken. It may come from this file or already be in the scene, but one added later is
            // too late.
            GameObject* holder =
                scene_.FindFirst([&](const GameObject& o) { return type->get(o) != nullptr; });
            if (!holder)
                field.Fail("no " + controllerName + " in the scene for \"" + std::string(call) + "\"");
            // The argument as a field value of its own: it keeps the event's file and line for
            // errors and adds the control the operation is bound to.
            const FieldValue where(field.name(), argument, this, field.location(), pending.component);
            auto invoke = operation->second(*type->get(*holder), where);
            Component* control = pending.component;
            const std::string name = controllerName + "." + operationName;
            // Captures copies, because pending and the loader are gone when the event fires. The
            // exception stops here, so a failing operation does not break out through the control
            // that raised the event.
            binder(*control, [invoke, control, name] {
                try {
                    invoke(*control);
                } catch (const std::exception& e) {
                    OperationFailed(name, e);
                }
            });
        }
    }

    // The sixteenth nested <use> is still read, the next one fails.
    static constexpr int kMaxUseDepth = 16;

    Scene& scene_;
    const Options& options_;
    int useDepth_ = 0;            // <use>s being read, one inside the other
    std::deque<Source> sources_;  // stable: templates and nodes point into them
    std::map<std::string, Template, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes_;
    // In order of creation, which is also the order of the second pass.
    std::vector<Pending> pending_;
};

}  // namespace

void SetOperationErrorHandler(OperationErrorHandler handler) {
    // Replaces the handler for all scenes, including listeners that are already bound. An empty
    // handler brings back the log.
    ErrorHandler() = std::move(handler);
}

void LoadText(Scene& scene, std::string_view text, const std::string& sourceName, const Options& options) {
    // Only the first load stores its options, as a copy, so that LoadMore can use them after the
    // caller's are gone. Later loads leave the stored ones alone.
    if (!scene.fileOptions()) scene.SetFileOptions(std::make_shared<const Options>(options));
    // Both passes run inside the call, so Awake is held until the fields are set and the events
    // bound.
    scene.BuildWithAwakeHeld([&] { Loader(scene, options).Run(text, sourceName); });
}

void LoadMore(Scene& scene, std::string_view text, const std::string& sourceName,
              std::function<std::string(const std::string& path)> read) {
    if (!scene.fileOptions())
        throw std::logic_error("the scene \"" + scene.name() + "\" was not built from a scene file");
    // Works on a copy: a different reader applies to this call only, and the scene keeps what it
    // remembered.
    Options options = *scene.fileOptions();
    if (read) options.read = std::move(read);
    LoadText(scene, text, sourceName, options);
}

void Load(Scene& scene, const std::string& path, const Options& options) {
    std::string text;
    try {
        if (options.read) {
            text = options.read(path);
        } else {
            const std::vector<uint8_t> bytes = Assets::Read(path);
            text.assign(bytes.begin(), bytes.end());
        }
    } catch (const std::exception& e) {
        throw SceneFileError(path, 0, std::string("cannot read the scene file: ") + e.what());
    }
    // The path becomes the source name, so <use> paths are resolved from the folder of the scene
    // file.
    LoadText(scene, text, path, options);
}

}  // namespace engine::SceneFile
