#include "runtime/scenefiles/scene_file.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "runtime/objects/field_traits.h"
#include "runtime/objects/layers.h"
#include "runtime/objects/object.h"
#include "runtime/objects/scene.h"
#include "runtime/objects/type_info.h"
#include "runtime/scenefiles/detail/file_diagnostics.h"
#include "runtime/scenefiles/detail/file_references.h"
#include "runtime/scenefiles/detail/xml_values.h"

namespace rt::scenefiles {

namespace {

using detail::FileDiagnostics;
using detail::FileReferences;
using detail::readValue;

std::string describe(pugi::xml_node element) { return detail::describe(element, {"name", "type"}); }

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
    FileReader(std::string_view xml, std::string_view fileName) : text_(xml), diagnostics_(fileName, xml) {}

    // The root element when the text is well-formed and its root is `expected`.
    pugi::xml_node open(const char* expected)
    {
        pugi::xml_parse_result parsed = document_.load_buffer(text_.data(), text_.size());
        if (!parsed) {
            diagnostics_.error(
                parsed.offset, {},
                std::string("not well-formed XML (") + parsed.description() + "); nothing of the file is loaded");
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
        pugi::xml_attribute name = element.attribute("name");
        return name ? name.value() : "Object";
    }

    // Pass 1 for one object element, `object` already created under its parent.
    void readObject(pugi::xml_node element, Object& object)
    {
        for (pugi::xml_attribute a : element.attributes()) readObjectAttribute(element, a, object);
        for (pugi::xml_node child : element.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view kind = child.name();
            if (kind == "component")
                readComponent(child, object);
            else if (kind == "object")
                readObject(child, object.createChild(nameOf(child)));
            else
                error(child, "unknown element inside an <object>; expected <object> or <component>");
        }
    }

    // Pass 2.
    void setFields()
    {
        for (const Pending& p : pending_) {
            for (pugi::xml_attribute a : p.element.attributes()) {
                std::string_view key = a.name();
                if (key == "type" || key == "enabled") continue;
                FieldValue value;
                value.text = a.value();
                assign(p, key, value, offsetOf(a, p.element), p.element);
            }
            for (pugi::xml_node child : p.element.children()) {
                if (child.type() != pugi::node_element) continue;
                if (std::string_view(child.name()) != "field") {
                    error(child, "unknown element inside a <component>; expected <field>");
                    continue;
                }
                pugi::xml_attribute name = child.attribute("name");
                if (!name || !*name.value()) {
                    error(child, "a <field> needs a name");
                    continue;
                }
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
    struct Pending {
        Component* component;
        pugi::xml_node element;
    };

    std::ptrdiff_t offsetOf(pugi::xml_attribute a, pugi::xml_node owner) const
    {
        std::ptrdiff_t offset = a.name() - bufferStart_;
        return offset >= 0 && std::size_t(offset) <= text_.size() ? offset : owner.offset_debug();
    }

    void attributeError(pugi::xml_node element, pugi::xml_attribute a, std::string_view message)
    {
        diagnostics_.error(offsetOf(a, element), describe(element), message);
    }

    void readObjectAttribute(pugi::xml_node element, pugi::xml_attribute a, Object& object)
    {
        std::string_view key = a.name();
        std::string_view text = a.value();
        auto bad = [&](std::string_view expected) {
            attributeError(
                element, a,
                std::string(key) + " expects " + std::string(expected) + ", found \"" + std::string(text) + "\"");
        };
        float f[3] = {0, 0, 0};
        if (key == "name") {
            // Given at creation.
        } else if (key == "id") {
            if (!references_.addId(text, object))
                attributeError(element, a, "id \"" + std::string(text) + "\" is already used in this file");
        } else if (key == "tag") {
            object.setTag(std::string(text));
        } else if (key == "layer") {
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
            if (fields::parseFloats(text, f, 3))
                object.setLocalEulerAngles({f[0], f[1], f[2]});
            else if (fields::parseFloats(text, f, 1))
                object.setLocalEulerAngles({0, 0, f[0]});
            else
                bad("degrees \"z\" or \"x y z\"");
        } else if (key == "scale") {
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
        if (!type->create) {
            error(element, "component type \"" + type->name + "\" cannot be created by name; skipped");
            return;
        }
        Component& component = object.attach(type->create(), *type);
        if (pugi::xml_attribute enabled = element.attribute("enabled")) {
            bool on = true;
            if (fields::parseBool(enabled.value(), on))
                component.setEnabled(on);
            else
                attributeError(element, enabled,
                               "enabled expects true or false, found \"" + std::string(enabled.value()) + "\"");
        }
        pending_.push_back({&component, element});
    }

    void assign(const Pending& p, std::string_view field, const FieldValue& value, std::ptrdiff_t offset,
                pugi::xml_node element)
    {
        Component& c = *p.component;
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

    std::string_view text_;
    FileDiagnostics diagnostics_;
    pugi::xml_document document_;
    const char* bufferStart_ = nullptr;
    FileReferences references_;
    std::vector<Pending> pending_;
};

}  // namespace

bool loadScene(std::string_view xml, std::string_view fileName, Scene& scene)
{
    FileReader reader(xml, fileName);
    pugi::xml_node root = reader.open("scene");
    if (!root) return false;
    reader.readLayers(root);
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view kind = child.name();
        if (kind == "object") {
            Object& object = scene.createObject(FileReader::nameOf(child));
            reader.references().addRoot(object);
            reader.readObject(child, object);
        } else if (kind != "layer") {
            reader.error(child, "unknown element inside a <scene>; expected <object> or <layer>");
        }
    }
    reader.setFields();
    return true;
}

std::unique_ptr<Object> loadTemplate(std::string_view xml, std::string_view fileName)
{
    FileReader reader(xml, fileName);
    pugi::xml_node root = reader.open("template");
    if (!root) return nullptr;
    reader.readLayers(root);
    std::unique_ptr<Object> object;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view kind = child.name();
        if (kind == "object" && !object) {
            object = std::make_unique<Object>(FileReader::nameOf(child));
            reader.references().addRoot(*object);
            reader.readObject(child, *object);
        } else if (kind == "object") {
            reader.error(child, "a <template> has one root object; this one is skipped");
        } else if (kind != "layer") {
            reader.error(child, "unknown element inside a <template>; expected one <object> and <layer>s");
        }
    }
    if (!object) {
        reader.error(root, "the template has no <object>");
        return nullptr;
    }
    reader.setFields();
    return object;
}

}  // namespace rt::scenefiles
