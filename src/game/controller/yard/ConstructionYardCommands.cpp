#include "game/controller/yard/ConstructionYardCommands.h"

#include "core/context/IApplicationContext.h"
#include "game/core/ObjectType.h"
#include "game/definitions/TrainPartDefinition.h"
#include "game/model/assembly/AssemblyEvents.h"
#include "game/model/assembly/AssemblyViewData.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

/// Opens the construction yard on a train, which leaves its slot meanwhile, or on the parts to start with.
class OpenTrainInConstructionYardCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenTrainInConstructionYardCommand>& c) {
        c.path("duzeva.game.controller.construction_yard.OpenTrainInConstructionYardCommand")
            .inject(&OpenTrainInConstructionYardCommand::_event)
            .inject(&OpenTrainInConstructionYardCommand::_guiService)
            .inject(&OpenTrainInConstructionYardCommand::_trainsModel);
    }

    void execute() override {
        // Without a yard screen the train would leave its slot with nowhere to be seen or given back.
        if (!_guiService->hasScreen(ScreenName::CONSTRACTION_YARD)) {
            return;
        }
        Ref<TrainModel> train;
        std::string formerType;
        std::vector<Ref<TrainPartDefinition>> parts;
        if (!_event->trainId.empty()) {
            train = _trainsModel->getTrain(_event->trainId);
            if (!train) {
                throw Exception("No train with this id! " + _event->trainId);
            }
            // Read before the train becomes the yard's, so that the screen can give it its slot back.
            formerType = train->trainType();
            _trainsModel->openInConstructionYard(_event->trainId);
        } else {
            parts = _event->trainParts;
        }
        const auto config = make<ConstructionYardViewConfig>(train, formerType, std::move(parts));
        config->closeAllScreensAfterFinishedTrain = _event->closeAllScreensAfterFinishedTrain;
        _guiService->showViewScreen(ScreenName::CONSTRACTION_YARD, config);
    }

private:
    Ref<ConstructionYardEvent> _event;
    Ref<IGUIService> _guiService;
    Ref<ITrainsModel> _trainsModel;
};

/// Takes the parts of a train being built out of the player's storage, or puts them back, while they still count
/// against its room until the yard closes.
class AddOrRemoveTrainPartsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<AddOrRemoveTrainPartsCommand>& c) {
        c.path("duzeva.game.controller.construction_yard.AddOrRemoveTrainPartsCommand")
            .inject(&AddOrRemoveTrainPartsCommand::_event)
            .inject(&AddOrRemoveTrainPartsCommand::_storageModel);
    }

    void execute() override {
        if (_event->type == ConstructionYardEvent::CLEAR_USED_ITEMS) {
            _storageModel->clearUsedItemsOffset(ObjectType::PLAYER);
            return;
        }
        const bool adding = _event->type == ConstructionYardEvent::ADD_TRAIN_PARTS;
        const auto& parts = _event->trainParts;
        for (std::size_t start = 0; start < parts.size();) {
            std::size_t end = start + 1;
            while (end < parts.size() && parts[end].get() == parts[start].get()) {
                ++end;
            }
            const int count = static_cast<int>(end - start);
            const auto& part = *parts[start];
            if (adding) {
                _storageModel->setUsedItemsOffset(ObjectType::PLAYER, count);
                _storageModel->useItem(ObjectType::PLAYER, part.objectTypeId(), part.id(), count);
            } else {
                _storageModel->returnItem(ObjectType::PLAYER, part.objectTypeId(), part.id(), count);
                _storageModel->setUsedItemsOffset(ObjectType::PLAYER, -count);
            }
            start = end;
        }
    }

private:
    Ref<ConstructionYardEvent> _event;
    Ref<IStorageModel> _storageModel;
};

} // namespace

void registerConstructionYard(core::IApplicationContext& context) {
    using Event = ConstructionYardEvent;
    context.mapCommand<Event, OpenTrainInConstructionYardCommand>(Event::OPEN_TRAIN_IN_CONSTRUCTION_YARD);
    context.mapCommand<Event, AddOrRemoveTrainPartsCommand>(Event::ADD_TRAIN_PARTS);
    context.mapCommand<Event, AddOrRemoveTrainPartsCommand>(Event::REMOVE_TRAIN_PARTS);
    context.mapCommand<Event, AddOrRemoveTrainPartsCommand>(Event::CLEAR_USED_ITEMS);
}

} // namespace duzeva::game
