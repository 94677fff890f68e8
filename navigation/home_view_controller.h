// The home map: announces itself when loaded, brings up the home's interface
// canvas, and turns one new touch on the map into an action — a world button
// flies the camera into its world, an animated item plays.
#pragma once

#include <memory>
#include <string>

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/objects/layers.h"

struct World;
namespace rt {
class Object;
class AudioClip;
}  // namespace rt

// On each world button: the world it opens and where the camera flies to.
class InAppButtonConfig : public rt::Component {
public:
    rt::Ref<rt::Object> zoomPosition;
    std::string worldName;
    World* world = nullptr;

    void onStart() override;
    static void registerType();
};

class HomeViewController : public rt::Component {
public:
    int LayerHome = 0;
    rt::LayerMask mask = 0;
    std::string canvasPrefab;  // template resource path
    rt::Ref<rt::Object> buttonsToWorldsContainer;
    std::shared_ptr<rt::AudioClip> clipToNextScene;
    bool loadMoreApps = true;
    std::string tagWorlds;
    std::string LayerName = "Home";

    void onStart() override;
    void onUpdate() override;
    rt::Object* touch2D();
    void OpenWorld(rt::Object& touched);
    static void registerType();

private:
    // A world that cannot be opened (not registered, or its scene not there)
    // answers the touch with a wobble and a soft "no" instead of a flight.
    bool refuse(rt::Object& button, InAppButtonConfig* config);
};
