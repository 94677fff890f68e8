/*
 * Runs a puzzle in rounds: a piece is drawn, shown, dragged and judged, until getRandomElement
 * gives -1. The solved places are recorded in onCreate, before the pieces are parked, and onEnable
 * schedules the first createNewFindable. touchEnd leads to isCorrect or isWrong, and both come
 * back to createNewFindable after 0.2 s. An offer sets `playing` and the verdict clears it, which
 * gates the hint clock and offeredPiece. `draggable` is the piece on offer, while the touch
 * methods work on the inherited `toDrag`.
 */
#include "games/puzzles/puzzle_basic.h"

#include "audio/audio_manager.h"
#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "games/puzzles/piece_places.h"
#include "games/puzzles/puzzle_item.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

void PuzzleBasic::onCreate()
{
    DraggableGame::onCreate();
    UpdatePiecesFinalPosition();
}

// Must not run again once the pieces are parked: a second pass would record the parked place as
// the solved one.
void PuzzleBasic::UpdatePiecesFinalPosition()
{
    rt::log::info("Updating Pieces Final Position");
    rt::Object* container = itemsContainer.get();
    if (!container) {
        rt::log::error("The puzzle " + object().name() + " has no itemsContainer; it has no pieces");
        return;
    }
    for (int i = 0; i < container->childCount(); ++i) {
        rt::Object& piece = *container->child(i);
        // A piece may carry a PuzzleItem of its own (its animation group); it is kept.
        auto* item = piece.getComponent<PuzzleItem>();
        if (!item) item = &piece.addComponent<PuzzleItem>();
        item->finalPosition = piece.localPosition();
        item->solved = false;
        // Parked in world space, then read back in local space, because the tweens of PuzzleItem
        // are local. With an unscaled, unrotated container at world x = 3, the parked x of 25 is
        // kept as 22.
        piece.setPosition(outOfBoundsPosition);
        item->setInitialPosition(piece.localPosition());
        piece.setActive(false);
    }
}

void PuzzleBasic::onEnable()
{
    if (rt::Object* container = itemsContainer.get()) {
        container->setActive(true);
        // The number drawn later is used as a child index, so the children must keep their count
        // and order while the puzzle runs.
        totalElements = container->childCount();
    } else {
        totalElements = 0;
    }
    DraggableGame::onEnable();
    // The string must match the name given to .method in registerType. The pointer registered
    // there is to a virtual method, so an override is reached too.
    invoke("createNewFindable", AppPreferences::fadeInTime);
    currentTime = 0;
}

PuzzleItem* PuzzleBasic::currentItem() const
{
    rt::Object* piece = toDrag.get();
    return piece ? piece->getComponent<PuzzleItem>() : nullptr;
}

void PuzzleBasic::createNewFindable()
{
    if (rt::Object* h = hint.get()) h->setActive(false);
    rt::Object* previous = draggable.get();
    currentValue = getRandomElement();
    if (currentValue == -1) {
        draggable = nullptr;
        if (rt::Object* t = tray.get()) t->setActive(false);
        return;
    }
    // A wrongly released piece is still on the foreground layer. It is lowered before the new one
    // is raised because both can be the same piece, drawn again.
    if (previous) piecePlaces::setSortingLayer(*previous, "GameItems");
    rt::Object* piece = itemsContainer->child(currentValue);
    draggable = piece;
    piece->setActive(true);
    if (auto* item = piece->getComponent<PuzzleItem>()) item->ShowPiece(showPiecePosition);
    piecePlaces::setSortingLayer(*piece, "GameForeground");
    createHint();
    playing = true;
}

// Prepares the ghost for onUpdate to show later. The clock restarts even when there is no ghost to
// place.
void PuzzleBasic::createHint()
{
    rt::Object* piece = draggable.get();
    rt::Object* ghost = hint.get();
    if (piece && ghost)
        if (auto* item = piece->getComponent<PuzzleItem>())
            piecePlaces::copyPictureToHint(*piece, *ghost,
                                           piecePlaces::worldOf(itemsContainer.get(), item->finalPosition));
    currentTime = 0;
}

void PuzzleBasic::onUpdate()
{
    DraggableGame::onUpdate();
    // Time spent paused or between two offers does not count towards the hint.
    if (AppManager::gameInPause || !playing || !hintEnabled) return;
    currentTime += rt::runtime().clock().deltaTime;
    if (currentTime > AppPreferences::gamesHintTimePuzzles)
        if (rt::Object* ghost = hint.get(); ghost && !ghost->activeSelf()) ghost->setActive(true);
}

void PuzzleBasic::touchBegan(rt::Object& touchedItem)
{
    DraggableGame::touchBegan(touchedItem);
    // Without this the 0.6 s move in would keep setting the position against the finger.
    if (PuzzleItem* item = dragging ? currentItem() : nullptr) item->stopShowing();
}

void PuzzleBasic::touchMoved(rt::Vec2 position)
{
    if (rt::Object* piece = toDrag.get()) piece->setLocalPosition(piecePlaces::localOf(itemsContainer.get(), position));
}

void PuzzleBasic::touchEnd()
{
    PuzzleItem* item = currentItem();
    if (!item) return;
    item->dragging = false;
    rt::Object& piece = item->object();
    // Both positions are local to the container. With a range of 1, a release 0.6 off in x and y
    // is 0.85 away and snaps in; 0.8 off in both is 1.13 away and counts as wrong.
    magnitude = (piece.localPosition() - item->finalPosition).length();
    if (magnitude < correctDistangeRange) {
        item->solved = true;
        piece.setLocalPosition(item->finalPosition);
        piecePlaces::setSortingLayer(piece, "GameItems");
        piecePlaces::disableColliders(piece);
        // Called once the piece is solved and in place, so an override sees its final state.
        correctActions(*item);
        startSequence("isCorrect", isCorrect());
    } else {
        isWrong();
    }
}

void PuzzleBasic::correctActions(PuzzleItem&) {}

// Not a test: this is the sequence that follows a right placement.
rt::Sequence PuzzleBasic::isCorrect()
{
    rt::log::info("is Correct! Yupi!");
    playing = false;
    if (useOkStars) ShowStarsAfterPieceCorrect(toDrag.get());
    AudioManager::PlayEffect(AudioManager::EffectAudio::ok);
    co_await rt::seconds(0.2);
    createNewFindable();
}

void PuzzleBasic::ShowStarsAfterPieceCorrect(rt::Object* target)
{
    rt::Object* stars = okStars.get();
    if (!stars) return;
    // Switched off first, so that stars still on from the piece before are activated anew at the
    // new place.
    stars->setActive(false);
    stars->setPosition(target ? target->position() : piecePlaces::worldOf(itemsContainer.get(), {}));
    stars->setActive(true);
}

void PuzzleBasic::isWrong()
{
    rt::log::info("is Wrong!");
    PuzzleItem* item = currentItem();
    if (item) item->wrongTransition();
    // Gives the number back before the next draw, so that the piece can be offered again.
    returnUsedElement(currentValue, item && item->isBorder);
    playing = false;
    AudioManager::PlayEffect(AudioManager::EffectAudio::wrong);
    startSequence("waitAndCreateNew", waitAndCreateNew());
}

// The wait is as long as the flight back; ShowPiece copes with a flight that has not quite ended.
rt::Sequence PuzzleBasic::waitAndCreateNew()
{
    co_await rt::seconds(0.2);
    createNewFindable();
}

rt::Object* PuzzleBasic::offeredPiece() const { return playing ? draggable.get() : nullptr; }

std::optional<rt::Vec3> PuzzleBasic::offeredPieceHome() const
{
    rt::Object* piece = offeredPiece();
    auto* item = piece ? piece->getComponent<PuzzleItem>() : nullptr;
    if (!item) return std::nullopt;
    return piecePlaces::worldOf(itemsContainer.get(), item->finalPosition);
}

void PuzzleBasic::registerType()
{
    rt::TypeBuilder<PuzzleBasic>("PuzzleBasic")
        .base<DraggableGame>()
        .field("itemsContainer", &PuzzleBasic::itemsContainer)
        .field("backgroundHintContanier", &PuzzleBasic::backgroundHintContanier)
        .field("showPiecePosition", &PuzzleBasic::showPiecePosition)
        .field("hint", &PuzzleBasic::hint)
        .field("tray", &PuzzleBasic::tray)
        .field("hintEnabled", &PuzzleBasic::hintEnabled)
        .method("createNewFindable", &PuzzleBasic::createNewFindable);
}
