/*
 * Runs one round of the orbit game from onEnable to the end screen. The draggable Earth reads
 * playing before it accepts a touch and calls gameOver once its orbit is filled; from then on
 * playing is false and the Earth cannot be dragged.
 */
#include "games/orbit/draw_orbit_game.h"

#include "games/orbit/draggable_earth_orbit.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"

void drawOrbitGame::onEnable()
{
    Games::onEnable();
    initialPosition = {};
    lastMagnitude = 0;
    maxMagnitude = 0;
    returning = false;
    playing = true;
    const rt::Object* planet = earth.get();
    if (!planet || !planet->getComponent<DraggableEarthOrbit>())
        rt::log::error("The orbit game " + object().name() + " has no earth with a DraggableEarthOrbit to drag");
}

void drawOrbitGame::gameOver()
{
    rt::log::info("In drawOrbitGame GAMEOVER");
    playing = false;
    rt::Object* stars = okStars.get();
    const rt::Object* planet = earth.get();
    if (stars && planet) {
        // Switched off before it is moved and on again, so a burst still active from an earlier
        // round is activated afresh.
        stars->setActive(false);
        stars->setPosition(planet->position());
        stars->setActive(true);
    }
    startSequence("ShowGameOverAfterDelay", ShowGameOverAfterDelay());
}

rt::Sequence drawOrbitGame::ShowGameOverAfterDelay()
{
    co_await rt::seconds(2);
    Games::gameOver();
}

void drawOrbitGame::registerType()
{
    rt::TypeBuilder<drawOrbitGame>("drawOrbitGame").base<Games>().field("earth", &drawOrbitGame::earth);
}
