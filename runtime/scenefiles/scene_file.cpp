/*
 * Loads scene and template XML into object trees, logging bad parts and carrying on with the rest.
 * Both loaders keep one order: open the document, declare layers, build objects, components and
 * instances from top to bottom, then set component fields. Building queues components and
 * overrides with their XML elements, and setFields works through that queue once ids and roots are
 * known. A load fails when the document does not parse or has the wrong root, or when a template
 * ends up without a root object.
 */
#include "runtime/scenefiles/scene_file.h"

#include <pugixml.hpp>

#include <functional>
#include <string>
#include <vector>

#include "runtime/objects/field_traits.h"
#include "runtime/objects/layers.h"
#include "runtime/objects/object.h"
#include "runtime/objects/scene.h"
#include "runtime/objects/type_info.h"
#include "runtime/scenefiles/detail/file_diagnostics.h"
#include "runtime/scenefiles/detail/file_references.h"
#include "runtime/scenefiles/detail/template_copy.h"
#include "runtime/scenefiles/detail/xml_values.h"

namespace rt::scenefiles {

namespace {

using detail::FileDiagnostics;
using detail::FileReferences;
using detail::readValue;

std::string describe(pugi::xml_node element)
{
    return detail::describe(element, {"name", "type", "template", "object", "component"});
}

// Walks up through the parents and puts each name in front: "C", then "B/C", then "A/B/C".
std::string pathOf(const Object& object)
{
    std::string path = object.name();
    for (const Object* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

// One file being read. Pass 1 builds objects and components; pass 2 sets fields,
// so that references may point at objects further down the file.
class FileReader {
public:
    // Keeps views of xml and fileName and a reference to templates, so all three must outlive the
    // reader.
    FileReader(std::string_view xml, std::string_view fileName, const TemplateSource& templates)
        : text_(xml), diagnostics_(fileName, xml), templates_(templates)
    {
    }

    // The root element when the text is well-formed and its root is `expected`.
    pugi::xml_node open(const char* expected)
    {
        pugi::xml_parse_result parsed = document_.load_buffer(text_.data(), text_.size());
        if (!parsed) {
            diagnostics_.error(
                parsed.offset, {},
                std::string("not well-formed XML (") + parsed.description() + "); nothing of the file is loaded");
            // An empty node tests false, which is how both loaders learn that there is nothing to
            // read.
            return {};
        }
        pugi::xml_node root = document_.document_element();
        if (std::string_view(root.name()) != expected) {
            diagnostics_.error(root.offset_debug(), describe(root),
                               std::string("expected a <") + expected + "> root; nothing of the file is loaded");
            return {};
        }
        // Offsets of attributes are not kept by the parser; their names point into
        // the parser's copy of the text, which starts this far before the root's name.
        bufferStart_ = root.name() - root.offset_debug();
        return root;
    }

    // Must run before any object is read, because a layer attribute is looked up by name at that
    // moment. A bad entry is logged and the remaining ones are still defined.
    void readLayers(pugi::xml_node root)
    {
        for (pugi::xml_node layer : root.children("layer")) {
            int index = -1;
            const char* name = layer.attribute("name").value();
            if (!fields::parseInt(layer.attribute("index").value(), index) || index < 0 || index >= layers::kCount)
                error(layer, "index must be a number from 0 to 31");
            else if (!*name)
                error(layer, "has no name");
            else
                layers::define(index, name);
        }
    }

    static std::string nameOf(pugi::xml_node element)
    {
        // Only a missing attribute gives "Object"; one that is present but empty gives an empty
        // name.
        pugi::xml_attribute name = element.attribute("name");
        return name ? name.value() : "Object";
    }

    // Pass 1 for one object element, `object` already created under its parent.
    void readObject(pugi::xml_node element, Object& object)
    {
        for (pugi::xml_attribute a : element.attributes()) readObjectAttribute(element, a, object);
        for (pugi::xml_node child : element.children()) {
            // Text between elements shows up as a node too, and is passed over without a message.
            if (child.type() != pugi::node_element) continue;
            std::string_view kind = child.name();
            if (kind == "component")
                readComponent(child, object);
            else if (kind == "object")
                readObject(child, object.createChild(nameOf(child)));
            else if (kind == "instance")
                readInstance(child, [&](std::string name) -> Object& { return object.createChild(std::move(name)); });
            else
                error(child, "unknown element inside an <object>; expected <object>, <instance> or <component>");
        }
    }

    // Pass 1 for an <instance>: a copy of its template, created by `place(name)`
    // where the instance goes, then its own attributes, added children and
    // overrides. None when the template cannot be had; the element is skipped.
    using Place = std::function<Object&(std::string name)>;
    Object* readInstance(pugi::xml_node element, const Place& place)
    {
        pugi::xml_attribute path = element.attribute("template");
        if (!path || !*path.value()) {
            error(element, "an <instance> needs a template; skipped");
            return nullptr;
        }
        // Without a template source the file can still be read; each instance in it is then logged
        // and skipped.
        TemplateLookup found;
        if (templates_)
            found = templates_(path.value());
        else
            found.problem = "cannot be reached from here";
        if (!found.root) {
            error(element,
                  "template \"" + std::string(path.value()) + "\" " + found.problem + "; the instance is skipped");
            return nullptr;
        }
        pugi::xml_attribute name = element.attribute("name");
        // place is called only once the template has been found, so a skipped instance leaves no
        // empty object behind.
        Object& root = place(name ? std::string(name.value()) : found.root->name());
        // The copy comes before the attributes, so that the instance's own values replace the
        // copied ones.
        detail::copyTemplate(*found.root, root);
        for (pugi::xml_attribute a : element.attributes()) {
            std::string_view key = a.name();
            if (key == "template") continue;
            // An instance needs its own layer rule: on a plain object the attribute changes one
            // object, here it also moves copied descendants.
            if (key == "layer")
                readInstanceLayer(element, a, root, found.root->layer());
            else
                readObjectAttribute(element, a, root);
        }
        // The layer attribute has been applied by now, so it does not reach the children added
        // here.
        for (pugi::xml_node child : element.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view kind = child.name();
            if (kind == "object")
                readObject(child, root.createChild(nameOf(child)));
            else if (kind == "instance")
                readInstance(child, [&](std::string n) -> Object& { return root.createChild(std::move(n)); });
            else if (kind != "override")
                error(child, "unknown element inside an <instance>; expected <override>, <object> or <instance>");
        }
        // After the added children, so that overrides may reach them too.
        for (pugi::xml_node override : element.children("override")) readOverride(override, root);
        return &root;
    }

    // Pass 2.
    void setFields()
    {
        // Applied in the order they were queued. A field that fails is logged and the loop goes
        // on, so one bad value does not cost the others.
        for (const Pending& p : pending_) {
            for (pugi::xml_attribute a : p.element.attributes()) {
                std::string_view key = a.name();
                // These keys were dealt with in pass 1 and are not fields. The set depends on the
                // kind of element: "type" on an override, or "object" on a component, is taken as
                // a field name.
                if (key == "enabled" || (p.isOverride ? key == "object" || key == "component" : key == "type"))
                    continue;
                // An attribute supplies text only; a value with attributes or items of its own has
                // to be written as a field element.
                FieldValue value;
                value.text = a.value();
                assign(p, key, value, offsetOf(a, p.element), p.element);
            }
            // Field elements follow the attributes, so a field given both ways is assigned from
            // the element last.
            for (pugi::xml_node child : p.element.children()) {
                if (child.type() != pugi::node_element) continue;
                if (std::string_view(child.name()) != "field") {
                    error(child, std::string("unknown element inside ") +
                                     (p.isOverride ? "an <override>" : "a <component>") + "; expected <field>");
                    continue;
                }
                pugi::xml_attribute name = child.attribute("name");
                if (!name || !*name.value()) {
                    error(child, "a <field> needs a name");
                    continue;
                }
                // The name attribute selects the field, so it is kept out of the value.
                assign(p, name.value(), readValue(child, "name"), child.offset_debug(), child);
            }
        }
    }

    void error(pugi::xml_node element, std::string_view message)
    {
        diagnostics_.error(element.offset_debug(), describe(element), message);
    }

    FileReferences& references() { return references_; }

private:
    // A <component> or an <override> whose fields pass 2 sets.
    struct Pending {
        // Not owned. The component must stay at this address from pass 1 until setFields has run.
        Component* component;
        pugi::xml_node element;
        bool isOverride = false;
    };

    std::ptrdiff_t offsetOf(pugi::xml_attribute a, pugi::xml_node owner) const
    {
        // The distance from the start of the parser's buffer is the offset: a name 40 bytes in
        // gives 40. A result outside the text falls back to the owning element, so the message
        // still gets a usable line.
        std::ptrdiff_t offset = a.name() - bufferStart_;
        return offset >= 0 && std::size_t(offset) <= text_.size() ? offset : owner.offset_debug();
    }

    void attributeError(pugi::xml_node element, pugi::xml_attribute a, std::string_view message)
    {
        diagnostics_.error(offsetOf(a, element), describe(element), message);
    }

    // Serves plain objects and instance roots alike. A value that cannot be read is logged and the
    // setter is not called, so the object keeps what it had, which on an instance is the copied
    // value.
    void readObjectAttribute(pugi::xml_node element, pugi::xml_attribute a, Object& object)
    {
        std::string_view key = a.name();
        std::string_view text = a.value();
        auto bad = [&](std::string_view expected) {
            attributeError(
                element, a,
                std::string(key) + " expects " + std::string(expected) + ", found \"" + std::string(text) + "\"");
        };
        // Starts at zero so that a position of two numbers gets z 0.
        float f[3] = {0, 0, 0};
        if (key == "name") {
            // Given at creation.
        } else if (key == "id") {
            // The object still loads when its id is taken; "#id" goes on meaning the first one.
            if (!references_.addId(text, object))
                attributeError(element, a, "id \"" + std::string(text) + "\" is already used in this file");
        } else if (key == "tag") {
            object.setTag(std::string(text));
        } else if (key == "layer") {
            // A negative result means the text is no layer name, and only then is it read as a
            // number. So "5" is layer 5 unless some layer is named "5", and a number of kCount or
            // more is refused.
            int layer = layers::byName(text);
            if (layer < 0 && (!fields::parseInt(text, layer) || layer < 0 || layer >= layers::kCount))
                bad("a declared layer name or a number from 0 to 31");
            else
                object.setLayer(layer);
        } else if (key == "active") {
            bool active = true;
            if (fields::parseBool(text, active))
                object.setActive(active);
            else
                bad("true or false");
        } else if (key == "position") {
            if (fields::parseFloats(text, f, 3) || fields::parseFloats(text, f, 2))
                object.setLocalPosition({f[0], f[1], f[2]});
            else
                bad("\"x y\" or \"x y z\"");
        } else if (key == "rotation") {
            // A single number turns about z: "90" is the same as "0 0 90".
            if (fields::parseFloats(text, f, 3))
                object.setLocalEulerAngles({f[0], f[1], f[2]});
            else if (fields::parseFloats(text, f, 1))
                object.setLocalEulerAngles({0, 0, f[0]});
            else
                bad("degrees \"z\" or \"x y z\"");
        } else if (key == "scale") {
            // Missing numbers are filled differently from a position: "2 3" gives (2, 3, 1) and
            // "2" gives (2, 2, 2). A z of 0 would flatten the object.
            if (fields::parseFloats(text, f, 3))
                object.setLocalScale({f[0], f[1], f[2]});
            else if (fields::parseFloats(text, f, 2))
                object.setLocalScale({f[0], f[1], 1});
            else if (fields::parseFloats(text, f, 1))
                object.setLocalScale({f[0], f[0], f[0]});
            else
                bad("\"s\", \"x y\" or \"x y z\"");
        } else {
            attributeError(element, a, "unknown attribute \"" + std::string(key) + "\" of an object");
        }
    }

    // Creates the component and queues its element; only the enabled state is set here. Each
    // failure returns before attach, so the object is left without the component and nothing is
    // queued for it.
    void readComponent(pugi::xml_node element, Object& object)
    {
        pugi::xml_attribute typeName = element.attribute("type");
        if (!typeName || !*typeName.value()) {
            error(element, "a <component> needs a type; skipped (on \"" + pathOf(object) + "\")");
            return;
        }
        const TypeInfo* type = TypeRegistry::find(typeName.value());
        if (!type) {
            error(element, "unknown component type \"" + std::string(typeName.value()) + "\"; skipped (on \"" +
                               pathOf(object) + "\")");
            return;
        }
        // A registered type may lack a create function, so this is tested before the call below.
        if (!type->create) {
            error(element, "component type \"" + type->name + "\" cannot be created by name; skipped");
            return;
        }
        Component& component = object.attach(type->create(), *type);
        readEnabled(element, component);
        pending_.push_back({&component, element});
    }

    // Shared by new components and overrides. Without the attribute nothing is set, so an
    // overridden component keeps the state copied from the template.
    void readEnabled(pugi::xml_node element, Component& component)
    {
        pugi::xml_attribute enabled = element.attribute("enabled");
        if (!enabled) return;
        bool on = true;
        if (fields::parseBool(enabled.value(), on))
            component.setEnabled(on);
        else
            attributeError(element, enabled,
                           "enabled expects true or false, found \"" + std::string(enabled.value()) + "\"");
    }

    // Objects of a template that left out their layer took the root's; placed on
    // another layer, they follow it, and those with a layer of their own keep it.
    void readInstanceLayer(pugi::xml_node element, pugi::xml_attribute a, Object& root, int templateLayer)
    {
        int layer = layers::byName(a.value());
        if (layer < 0 && (!fields::parseInt(a.value(), layer) || layer < 0 || layer >= layers::kCount)) {
            attributeError(element, a,
                           std::string("layer expects a declared layer name or a number from 0 to 31, found \"") +
                               a.value() + "\"");
            return;
        }
        // With a template root on layer 0, children on 0 and 3, and layer="5" on the instance, the
        // root and the first child move to 5 and the second stays on 3. The old layer is passed in
        // because the root's own changes first.
        setLayerWhere(root, templateLayer, layer);
    }

    // Visits the whole subtree; an object that does not match does not stop the walk, so matching
    // objects below it are still changed.
    static void setLayerWhere(Object& object, int from, int to)
    {
        if (object.layer() == from) object.setLayer(to);
        for (int i = 0; i < object.childCount(); ++i) setLayerWhere(*object.child(i), from, to);
    }

    // The component an <override> addresses: by type, on the instance's root or
    // on the object at the path below it; its fields are set in pass 2.
    void readOverride(pugi::xml_node element, Object& root)
    {
        // A missing attribute reads as an empty string, so leaving out "object" and leaving it
        // empty both address the instance's root.
        const char* path = element.attribute("object").value();
        Object* target = *path ? root.findChild(path) : &root;
        if (!target) {
            error(element, "no object \"" + std::string(path) + "\" in the instance \"" + pathOf(root) + "\"; skipped");
            return;
        }
        const char* typeName = element.attribute("component").value();
        if (!*typeName) {
            error(element, "an <override> needs a component; skipped");
            return;
        }
        Component* component = componentOfType(*target, typeName);
        if (!component) {
            error(element, "\"" + pathOf(*target) + "\" has no component " + typeName + "; skipped");
            return;
        }
        readEnabled(element, *component);
        // Nested instances among the added children queue their overrides before the outer
        // instance queues its own. When both set the same field of a component, the outer value is
        // therefore assigned last.
        pending_.push_back({component, element, true});
    }

    // The first component of exactly that type: the name a content author sees in the template.
    static Component* componentOfType(const Object& object, std::string_view typeName)
    {
        for (int i = 0; i < object.componentCount(); ++i)
            if (object.component(i).type().name == typeName) return &object.component(i);
        return nullptr;
    }

    // Looks the field up by name on the component's type and hands the value to its FieldInfo.
    // references_ goes along so that object references are resolved among this file's ids and
    // roots.
    void assign(const Pending& p, std::string_view field, const FieldValue& value, std::ptrdiff_t offset,
                pugi::xml_node element)
    {
        Component& c = *p.component;
        // Called only when there is something to report. For an attribute, element is the queued
        // element itself and is named once; for a field element the text names the field, then the
        // component or override it belongs to, then the object's path.
        auto where = [&] {
            std::string w = describe(p.element) + " on \"" + pathOf(c.object()) + "\"";
            return element == p.element ? w : describe(element) + " of " + w;
        };
        const FieldInfo* info = c.type().findField(field);
        if (!info) {
            diagnostics_.error(offset, where(), "unknown field \"" + std::string(field) + "\" of " + c.type().name);
            return;
        }
        if (Result<void> assigned = info->assign(c, value, references_); !assigned)
            diagnostics_.error(offset, where(), "field \"" + std::string(field) + "\": " + assigned.problem().message);
    }

    // The caller's text, used for parsing and as the upper bound for attribute offsets.
    std::string_view text_;
    FileDiagnostics diagnostics_;
    const TemplateSource& templates_;
    // Owns the XML nodes. The handles in pending_ and the name pointers used by offsetOf are good
    // only while it lives.
    pugi::xml_document document_;
    // Null until open() succeeds, so attribute offsets must not be asked for earlier.
    const char* bufferStart_ = nullptr;
    FileReferences references_;
    std::vector<Pending> pending_;
};

}  // namespace

// True means the document could be opened, not that it had no errors: bad elements and fields are
// logged and the rest is loaded. On false neither the scene nor the layers have been changed.
bool loadScene(std::string_view xml, std::string_view fileName, Scene& scene, const TemplateSource& templates)
{
    FileReader reader(xml, fileName, templates);
    pugi::xml_node root = reader.open("scene");
    if (!root) return false;
    reader.readLayers(root);
    // Layer elements were handled by readLayers, wherever they stand among the objects, and are
    // passed over here.
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view kind = child.name();
        if (kind == "object") {
            Object& object = scene.createObject(FileReader::nameOf(child));
            // Only top-level objects are registered, so a path to a nested object has to start
            // with the name of its root.
            reader.references().addRoot(object);
            reader.readObject(child, object);
        } else if (kind == "instance") {
            // The root is created and registered in the callback because readInstance decides
            // whether there is an object at all and what it is called.
            reader.readInstance(child, [&](std::string name) -> Object& {
                Object& object = scene.createObject(std::move(name));
                reader.references().addRoot(object);
                return object;
            });
        } else if (kind != "layer") {
            reader.error(child, "unknown element inside a <scene>; expected <object>, <instance> or <layer>");
        }
    }
    reader.setFields();
    return true;
}

// Gives the caller ownership of the finished tree. Null means that the document could not be
// opened or that no root object came out of it; bad fields alone are logged and still return the
// tree.
std::unique_ptr<Object> loadTemplate(std::string_view xml, std::string_view fileName, const TemplateSource& templates)
{
    FileReader reader(xml, fileName, templates);
    pugi::xml_node root = reader.open("template");
    if (!root) return nullptr;
    reader.readLayers(root);
    std::unique_ptr<Object> object;
    // Holds the new root in object at once, so that the loop below can see that the place is
    // taken.
    auto placeRoot = [&](std::string name) -> Object& {
        object = std::make_unique<Object>(std::move(name));
        reader.references().addRoot(*object);
        return *object;
    };
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view kind = child.name();
        bool isRoot = kind == "object" || kind == "instance";
        // Tests for an object, not for an earlier element: an instance whose template was not
        // found leaves object null, and a later element may still become the root.
        if (isRoot && object) {
            reader.error(child, "a <template> has one root object; this one is skipped");
        } else if (kind == "object") {
            reader.readObject(child, placeRoot(FileReader::nameOf(child)));
        } else if (kind == "instance") {
            reader.readInstance(child, placeRoot);
        } else if (kind != "layer") {
            reader.error(child,
                         "unknown element inside a <template>; expected one <object> or <instance> and <layer>s");
        }
    }
    // Also reached when the root was an instance that had to be skipped; its own message was
    // logged before this one.
    if (!object) {
        reader.error(root, "the template has no <object> or <instance>");
        return nullptr;
    }
    // Has to run before the tree is handed over, since the queue points at components inside it
    // and ends with the reader.
    reader.setFields();
    return object;
}

}  // namespace rt::scenefiles
