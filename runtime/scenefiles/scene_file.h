// Scene and template files: the XML in which content describes objects, their
// components and the components' field values. Resources finds and caches the
// files (resources.h); this reads their text.
//
//   <scene>                                     a <template> instead holds exactly one root <object>
//     <layer index="8" name="World"/>           names a layer for the whole run
//     <object name="Pin" id="pin1" tag="InformationPin" layer="World" active="false"
//             position="1 2 0" rotation="0 0 30" scale="1 1 1">
//       <component type="BoxCollider2D" enabled="false" size="2 2" owner="#pin1">
//         <field name="points"><item>1 2</item><item>3 4</item></field>
//         <field name="onClick">
//           <call target="Canvas/Panel" component="Panel" method="Open" arg="intro" argType="string"/>
//         </field>
//       </component>
//       <object name="Label"/>                  children nest
//     </object>
//     <instance template="Prefabs/Pins/Pin" name="crust" id="crust" position="1 2 0">
//       <override component="InformationPin" hasText="true"/>
//       <override object="Picture" component="SpriteRenderer" picture="Images/ui/star"/>
//       <object name="Extra"/>                  added under the instance's root
//     </instance>
//   </scene>
//
// Objects: every attribute may be left out. name defaults to "Object", tag to
// "Untagged", layer (a declared name or a number 0..31) to the parent's (0 for
// roots), active to true. position is "x y" or "x y z" in world units, local to
// the parent; rotation is degrees, "z" or "x y z"; scale is "s" (uniform), "x y"
// (z stays 1) or "x y z".
// Components: type is the registered name (TypeBuilder); enabled defaults to
// true; every other attribute sets the field of that name from its text. A
// <field name=".."> child sets a field from its content: its text, its other
// attributes, and each child element as one item (a list element, an event call),
// read the same way recursively.
// Instances: a copy of the template file's root object, where the element
// stands (as a root, a child, or a template's one root). name defaults to the
// template root's; id, tag, active, position, rotation and scale replace the
// root's as on an object; layer goes to the root and to every object of the copy
// that had the template root's layer. References inside the template point into
// the copy. An <override> sets fields of the first component of that type on
// the root, or on the object at the path `object` below it, with the attributes
// and <field> children a <component> takes; enabled, object and component are
// its own, other names are fields. Templates may place instances in turn; one
// that places itself, directly or through others, is refused.
// References: "#id" is the object of this file with that id, "A/B/C" a path of
// names from the file's roots, "" or "none" no object. Resources are referenced
// by their path, as plain text.
// Fields are set in a second pass, once every object and component of the file
// exists, and before any lifecycle step runs.
//
// Problems (an unknown element, attribute, component type or field, a value
// that does not parse, a reference that does not resolve, a template that is
// unknown or places itself, an override the copy has no place for) are logged
// as errors naming the file, the line and the element; that piece is skipped and
// the rest loads. A file that is not well-formed XML loads nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Object;
class Scene;
}  // namespace rt

namespace rt::scenefiles {

// Scene and template files are resources with this extension.
inline constexpr std::string_view kExtension = ".xml";

// The template an <instance> names, or why there is none ("is unknown", a cycle).
struct TemplateLookup {
    const Object* root = nullptr;
    std::string problem;
};
// How a file reaches the templates it places; none: every <instance> is refused.
using TemplateSource = std::function<TemplateLookup(std::string_view path)>;

// Adds the file's root objects to `scene`, which is not live yet. `fileName`
// names the file in log lines. False, with nothing added, when the text is not
// well-formed XML or not a <scene>.
bool loadScene(std::string_view xml, std::string_view fileName, Scene& scene, const TemplateSource& templates = {});

// The template's root object, belonging to no scene; none when the text is not
// well-formed XML, not a <template>, or has no object.
std::unique_ptr<Object> loadTemplate(std::string_view xml, std::string_view fileName,
                                     const TemplateSource& templates = {});

}  // namespace rt::scenefiles
