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
// References: "#id" is the object of this file with that id, "A/B/C" a path of
// names from the file's roots, "" or "none" no object. Resources are referenced
// by their path, as plain text.
// Fields are set in a second pass, once every object and component of the file
// exists, and before any lifecycle step runs.
//
// Problems (an unknown element, attribute, component type or field, a value
// that does not parse, a reference that does not resolve) are logged as errors
// naming the file, the line and the element; that piece is skipped and the rest
// loads. A file that is not well-formed XML loads nothing.
#pragma once

#include <memory>
#include <string_view>

namespace rt {
class Object;
class Scene;
}  // namespace rt

namespace rt::scenefiles {

// Scene and template files are resources with this extension.
inline constexpr std::string_view kExtension = ".xml";

// Adds the file's root objects to `scene`, which is not live yet. `fileName`
// names the file in log lines. False, with nothing added, when the text is not
// well-formed XML or not a <scene>.
bool loadScene(std::string_view xml, std::string_view fileName, Scene& scene);

// The template's root object, belonging to no scene; none when the text is not
// well-formed XML, not a <template>, or has no object.
std::unique_ptr<Object> loadTemplate(std::string_view xml, std::string_view fileName);

}  // namespace rt::scenefiles
