/*
 * Manages the life of skins and the order in which they are drawn. An origin owns the list of its
 * clones; attach ties a clone to an element, and remove takes it out of the list or moves it to
 * the element's spares. For drawing, render records its arguments and asks batchRender whether the
 * skin must wait in the shared queue. flushBatch later replays the recorded arguments, pass by
 * pass, until the queue is empty, so it has to follow the draws of a frame for deferred skins to
 * appear.
 */
#include "zentile2d/ui/skin/GUISkin.h"

#include "runtime/Number.h"
#include "zentile2d/context/filters/GFilter.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/ui/element/GUIElementForSkins.h"
#include "zentile2d/ui/skin/GUISkinManager.h"

#include <vector>

namespace duzeva::zentile {

namespace {

/// What is being drawn, and what waits. All GUIs share it.
struct Batch {
    Ref<GTexture> priorityTexture() const {
        return priorityIndex < priorities.size() ? priorities[priorityIndex] : nullptr;
    }

    void close() {
        // The blend mode can stay, as it is read only while a texture is set, and both are set
        // together.
        texture = nullptr;
        filter = nullptr;
    }

    bool hasQueued() const { return queueHead < queue.size(); }
    std::size_t queued() const { return queue.size() - queueHead; }

    Ref<GUISkin> takeQueued() {
        // Moved out, so the queue keeps no reference to a skin already taken. Skins queued again
        // land behind the head, and the vector is cleared only when the head reaches its end.
        Ref<GUISkin> skin = std::move(queue[queueHead++]);
        if (queueHead == queue.size()) {
            queue.clear();
            queueHead = 0;
        }
        return skin;
    }

    /// The skins that wait for a later pass, first in, first out: read from `queueHead`, and emptied once all have
    /// been read, so that it keeps its storage from frame to frame, where a deque takes and frees blocks as it goes.
    std::vector<Ref<GUISkin>> queue;
    std::size_t queueHead = 0;
    std::vector<Ref<GTexture>> priorities;
    std::size_t priorityIndex = 0;
    std::uint64_t priorityChanges = 0;
    Ref<GTexture> texture;
    Ref<GFilter> filter;
    GBlendMode blendMode = GBlendMode::NORMAL;
};

Batch& currentBatch() {
    // Never deleted, so the references it holds are not released during static destruction at
    // exit.
    static auto* const batch = new Batch;
    return *batch;
}

} // namespace

void GUISkin::describe(ClassBuilder<GUISkin>& c) {
    c.path("com.zentile2d.ui.skin.GUISkin")
        .property("red", &GUISkin::red, drawnField(&GUISkin::red))
        .property("green", &GUISkin::green, drawnField(&GUISkin::green))
        .property("blue", &GUISkin::blue, drawnField(&GUISkin::blue))
        .property("alpha", &GUISkin::alpha, drawnField(&GUISkin::alpha))
        .property("blendMode", &GUISkin::blendMode, drawnField(&GUISkin::blendMode))
        .property("forcePixelAccuracy", &GUISkin::forcePixelAccuracy, drawnField(&GUISkin::forcePixelAccuracy));
}

// A clone drops the id it is given, which keeps onConstructed from registering it in its origin's
// place.
GUISkin::GUISkin(const std::string& id, GUISkin* origin) : z2d_id(origin ? "" : id), z2d_origin(origin) {}

void GUISkin::onConstructed() {
    if (!z2d_id.empty()) {
        registerUnderId();
    }
}

void GUISkin::registerUnderId() {
    // The new skin is already registered when the old one lets go of its clones. Only the clones
    // are detached here; a full dispose is not needed, as the id now belongs to the new skin.
    if (const Ref<GUISkin> replaced = GUISkinManager::z2d_addSkin(z2d_id, this)) {
        replaced->z2d_internalDispose();
    }
}

Ref<GUIElement> GUISkin::element() const {
    return z2d_element.lock();
}

void GUISkin::sizeChanged() {
    if (GUIElement* shown = z2d_element.get()) {
        markForLayout(*shown);
    }
}

void GUISkin::noteDrawChange() {
    if (GUIElement* shown = z2d_element.get()) {
        noteDrawChangeOf(*shown);
    }
}

void SpareSkins::clear() {
    // The list is emptied before the loop, and each clone forgets its place, since that iterator
    // ends with the temporary list.
    for (const Ref<GUISkin>& clone : std::exchange(_clones, {})) {
        clone->z2d_place.reset();
        clone->z2d_placeList = nullptr;
    }
}

Ref<GUISkin> GUISkin::attach(GUIElement* element, SpareSkins* spares) {
    GUISkin& source = *originOrSelf();
    Ref<GUISkin> copy;
    // renew comes last in the test because it alters the spare clone, which must first be known to
    // belong to this origin.
    if (spares && !spares->_clones.empty() && spares->_clones.front()->z2d_origin.get() == &source &&
        source.renew(*spares->_clones.front())) {
        copy = spares->_clones.front();
        copy->z2d_lastRender = {};
        // Splicing moves the list node itself, so the iterator in z2d_place stays valid and only
        // z2d_placeList has to change.
        source.z2d_clones.splice(source.z2d_clones.end(), spares->_clones, spares->_clones.begin());
    } else {
        copy = source.clone();
        copy->z2d_place = source.z2d_clones.insert(source.z2d_clones.end(), copy);
    }
    copy->z2d_placeList = &source.z2d_clones;
    copy->z2d_element = weakElement(element);
    // The clone takes over the current model at once; following it reports only later changes.
    copy->elementModelChanged_handler(element);
    followModel(*element, bound(copy, &GUISkin::elementModelChanged_handler));
    return copy;
}

void GUISkin::remove(SpareSkins* spares) {
    if (z2d_place) {
        // A clone that already waits among spares fails the last check and is erased instead.
        if (spares && z2d_origin && z2d_placeList == &z2d_origin->z2d_clones) {
            spares->clear();
            spares->_clones.splice(spares->_clones.end(), *z2d_placeList, *z2d_place);
            z2d_placeList = &spares->_clones;
        } else {
            // This drops the list's reference, and members are used afterwards, so the caller must
            // hold one of its own.
            z2d_placeList->erase(*z2d_place);
            z2d_place.reset();
            z2d_placeList = nullptr;
        }
    }
    if (GUIElement* shown = z2d_element.get()) {
        stopFollowingModel(*shown, bound(this, &GUISkin::elementModelChanged_handler));
        z2d_element = nullptr;
    }
}

void GUISkin::z2d_internalDispose() {
    if (z2d_origin) {
        z2d_origin->dispose();
        return;
    }
    // Iterates over a copy, because remove erases from z2d_clones. The copy also keeps each clone
    // alive during its call.
    for (const auto& copy : std::list(z2d_clones)) {
        copy->remove();
    }
    z2d_clones.clear();
}

void GUISkin::dispose() {
    z2d_internalDispose();
    // Another skin may have taken over the id, and its registration must stay.
    if (GUISkinManager::getSkin(z2d_id).get() == this) {
        GUISkinManager::z2d_removeSkin(z2d_id);
    }
}

bool GUISkin::render(double left, double top, double right, double bottom, double inRed, double inGreen, double inBlue,
                     double inAlpha) {
    // Recorded before batching is decided, as flushBatch has nothing else to draw a deferred skin
    // from.
    z2d_lastRender = {left, top, right, bottom, inRed, inGreen, inBlue, inAlpha};
    return !useBatch || !batchRender(this);
}

bool GUISkin::batchRender(GUISkin* skin) {
    const auto texture = skin->getTexture();
    if (!texture) {
        return false;
    }
    Batch& batch = currentBatch();
    const auto priority = batch.priorityTexture();
    // A skin off the current priority texture waits even when no batch has been opened yet.
    const bool waitsForPriority = priority && !sameObject(texture->z2d_nativeTexture, priority->z2d_nativeTexture);
    // With another filter or blend mode there is a new draw call anyway, so waiting would save nothing.
    const bool wouldSplitBatch = batch.texture && !texture->hasSameGPUTexture(batch.texture) &&
                                 sameObject(skin->getFilter(), batch.filter) && skin->blendMode == batch.blendMode;
    if (waitsForPriority || wouldSplitBatch) {
        batch.queue.emplace_back(skin);
        return true;
    }
    // The first skin to draw fixes the batch. One that draws at once because of another filter or
    // blend mode does not change it.
    if (!batch.texture) {
        batch.texture = texture;
        batch.filter = skin->getFilter();
        batch.blendMode = skin->blendMode;
    }
    return false;
}

void GUISkin::flushBatch() {
    if (!useBatch) {
        return;
    }
    Batch& batch = currentBatch();
    // Each pass starts with a closed batch, so the first skin allowed to draw picks its texture.
    // Past the last priority nothing holds that first skin back. With textures A, B, A waiting, no
    // priorities and equal filters and blend modes, one pass draws both A skins and the next draws
    // B.
    for (; batch.hasQueued(); ++batch.priorityIndex) {
        batch.close();
        // The count is fixed beforehand, since skins deferred again join the same queue and belong
        // to the next pass.
        for (std::size_t waiting = batch.queued(); waiting > 0 && batch.hasQueued(); --waiting) {
            const Ref<GUISkin> skin = batch.takeQueued();
            const RenderCall call = skin->z2d_lastRender;
            skin->render(call.left, call.top, call.right, call.bottom, call.red, call.green, call.blue, call.alpha);
        }
    }
    batch.priorityIndex = 0;
    batch.close();
}

void GUISkin::setBatchTexturePriority(const std::vector<Ref<GTexture>>& textures) {
    // Setting an equal list again is not counted, so it does not look like a change to a tree that
    // repeats its draws.
    if (currentBatch().priorities != textures) {
        ++currentBatch().priorityChanges;
    }
    currentBatch().priorities = textures;
    currentBatch().priorityIndex = 0;
}

void GUISkin::z2d_resetBatching() {
    // The reset drops waiting skins undrawn, but the counter must not fall back to a value seen
    // before: 4 becomes 5, not 0.
    const std::uint64_t changes = currentBatch().priorityChanges;
    currentBatch() = {};
    currentBatch().priorityChanges = changes + 1;
}

std::uint64_t GUISkin::batchPriorityChanges() {
    return currentBatch().priorityChanges;
}

void GUISkin::copyColorTo(GUISkin& other) const {
    other.red = red;
    other.green = green;
    other.blue = blue;
    other.alpha = alpha;
}

void GUISkin::snap(double& left, double& top, double& right, double& bottom) const {
    if (forcePixelAccuracy) {
        // Each edge is rounded by itself, not the size: 10.4 to 20.6 becomes 10 to 21. Neighbours
        // that share an edge therefore still meet.
        for (double* edge : {&left, &top, &right, &bottom}) {
            *edge = roundHalfUp(*edge);
        }
    }
}

void GUISkin::registerFrom(const GPrototype& prototype) {
    const auto property = prototype.getProperty("id");
    const std::string newId = property ? fromValue<std::string>(property->value) : "";
    // Clones are left out because their id is read from the origin. Without an id in the prototype
    // the present registration stays as it is.
    if (!z2d_origin && !newId.empty()) {
        z2d_id = newId;
        registerUnderId();
    }
}

Ref<GPrototype> GUISkin::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(prototype, this, "GUISkin");
}

void GUISkin::bindPrototype(GPrototype* prototype) {
    // Subclasses call this before binding under their own name, whereas in getPrototype their own
    // step runs first and its result is passed up to here.
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GUISkin");
}

} // namespace duzeva::zentile
