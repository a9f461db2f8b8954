/*
 * Loads a fixed list of text files and turns each into a record in the static data database.
 * execute creates a FileLoader per file and then starts them; each loader stores its text or error
 * and signals onFileComplete, which builds the record with the loader's factory and removes the
 * loader from _loaders. That list tracks the outstanding files: when it is empty, the step is
 * marked and completed. The files may arrive in any order.
 */
#include "game/controller/initialize/InitializeStaticDataCommand.h"

#include "core/net/AbstractError.h"
#include "core/resources/Resource.h"
#include "core/resources/ResourceHandle.h"
#include "game/core/ICoreModel.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/StaticObjectId.h"
#include "game/core/resources/ICoreResourceService.h"
#include "game/definitions/data/AchievementStructure.h"
#include "game/definitions/data/AnimationLocationStructure.h"
#include "game/definitions/data/ClientConfigStructure.h"
#include "game/definitions/data/FiltersStructure.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/definitions/data/ShopStructure.h"
#include "game/services/content/MVResourceBuilder.h"
#include "runtime/ClassBuilder.h"

#include <algorithm>

namespace duzeva::game {

namespace {

// Gives each structure type a function that fits StaticObjectFactory, with the record returned as
// its common IStaticObject base.
template <class Structure>
Ref<IStaticObject> build(const std::string& id, const std::string& text) {
    return make<Structure>(id, text);
}

} // namespace

FileLoader::FileLoader(std::string resourceId, ICoreResourceService* coreResources)
    : _resourceId(std::move(resourceId)), _coreResources(coreResources) {}

void FileLoader::load() {
    _coreResources->getResourceHandle(_resourceId, core::ResourceDataType::TEXT)
        ->addOnCompletePromise(bound(this, &FileLoader::onFileComplete));
}

// _success is set only after the text was read, so a throw from getText leaves it false with
// _error filled. Either way the signal is sent, since the command waits for a report from each
// loader.
void FileLoader::onFileComplete(core::ResourceHandle* handle) {
    if (handle->isReady()) {
        try {
            _result = MVResourceBuilder::getText(handle->resource());
            _success = true;
        } catch (const std::exception& failure) {
            _error = core::AbstractError::fromException(failure);
        }
    } else {
        _error = handle->error();
    }
    onCompleteSignal.dispatch(this);
}

void InitializeStaticDataCommand::describe(ClassBuilder<InitializeStaticDataCommand>& c) {
    c.base<StartupStep>()
        .inject(&InitializeStaticDataCommand::_staticDataDatabase)
        .inject(&InitializeStaticDataCommand::_coreResources)
        .inject(&InitializeStaticDataCommand::_coreModel);
}

void InitializeStaticDataCommand::execute() {
    addFileReference("filter_cy", StaticObjectType::FILTER, StaticObjectId::STORAGE_CONSTRUCTION_YARD,
                     build<FiltersStructure>);
    addFileReference("filter_cont", StaticObjectType::FILTER, StaticObjectId::STORAGE_CONTRACTOR,
                     build<FiltersStructure>);
    addFileReference("filter_player", StaticObjectType::FILTER, StaticObjectId::STORAGE_PLAYER,
                     build<FiltersStructure>);
    addFileReference("achievement_player", StaticObjectType::ACHIEVEMENT, StaticObjectId::ACHIEVEMENT_PLAYER,
                     build<AchievementStructure>);
    addFileReference("shop_player", StaticObjectType::SHOP, StaticObjectId::SHOP_PLAYER, build<ShopStructure>);
    addFileReference("shop_cont", StaticObjectType::SHOP, StaticObjectId::SHOP_CONTRACTOR, build<ShopStructure>);
    addFileReference("animation_location", StaticObjectType::ANIMATION_LOCATION, StaticObjectId::ANIMATION_LOCATION,
                     build<AnimationLocationStructure>);
    addFileReference("client_config", StaticObjectType::CLIENT_CONFIG, StaticObjectId::CLIENT_CONFIG,
                     build<ClientConfigStructure>);

    // All are listed before any is asked for, so that a file which is there already cannot complete the step early.
    for (const Ref<FileLoader>& loader : std::vector(_loaders)) {
        // This loop runs over a copy, because a file that is there already makes load reach
        // onFileComplete, which erases from _loaders and would invalidate the iterators. The copy
        // also keeps the loader alive while its load is running.
        loader->load();
    }
}

void InitializeStaticDataCommand::addFileReference(const std::string& resourceId, const std::string& staticObjectType,
                                                   const std::string& objectReferenceId,
                                                   const StaticObjectFactory& factory) {
    const auto loader = make<FileLoader>(resourceId, _coreResources);
    // The loader must have its listener and its three fields before load is called, as
    // onFileComplete reads them.
    loader->onCompleteSignal.addOnce(bound(this, &InitializeStaticDataCommand::onFileComplete));
    loader->staticObjectType = staticObjectType;
    loader->objectReferenceId = objectReferenceId;
    loader->factory = factory;
    _loaders.push_back(loader);
}

void InitializeStaticDataCommand::onFileComplete(FileLoader* loader) {
    if (isGameOver()) {
        return;
    }
    // One failed file ends the step with false. Its loader stays in _loaders, so the list cannot
    // become empty and later files cannot complete the step with true.
    if (!loader->success()) {
        _coreModel->reportError(ErrorType::FATAL, loader->error());
        dispatchComplete(false);
        return;
    }
    try {
        _staticDataDatabase->addObject(loader->staticObjectType,
                                       loader->factory(loader->objectReferenceId, loader->result()));
    } catch (const std::exception& failure) {
        // Puts the type and the id into the error, so that it can be traced to one file.
        throw core::ThrownError(core::AbstractError::m(
            "Malformed data staticObjectType:" + loader->staticObjectType +
            " objectReferenceId:" + loader->objectReferenceId +
            " error: " + core::AbstractError::message(core::AbstractError::fromException(failure))));
    }
    // With the eight files listed in execute, the first seven erasures leave the list filled and
    // the eighth empties it, so the step completes once.
    std::erase(_loaders, loader);
    if (_loaders.empty()) {
        markStep(InitSequenceContext::STATIC_DATA, _coreModel);
        dispatchComplete(true);
    }
}

} // namespace duzeva::game
