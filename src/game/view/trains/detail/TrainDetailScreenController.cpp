/*
 * Shows one train on a screen of its own and turns the buttons pressed there into events for the
 * rest of the game. The helpers are built once in created, while init fills them from the slot
 * object passed in as data and deinit empties them again. While the screen is filled, a ticker
 * refreshes the state view once a second. The menu and the state view report to one handler, which
 * looks the train up again by its id before it acts. Material rows go through a single factory,
 * which is cleared before each new list.
 */
#include "game/view/trains/detail/TrainDetailScreenController.h"

#include "core/time/Ticker.h"
#include "core/util/NumberFormatUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/assembly/AssemblyEvents.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/destinations/DestinationEvents.h"
#include "game/model/destinations/IDestinationManager.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/international/InternationalEvents.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/materials/MaterialUtils.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainUtil.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/items/TrainPartDetailViewController.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/trains/TrainSlotDTO.h"
#include "game/view/trains/management/TrainMenuController.h"
#include "game/view/trains/management/TrainStateView.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/IAttributeRenderer.h"
#include "game/view/widgets/ListArrows.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/AttributeRowFormats.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

#include <cmath>

namespace duzeva::game {

void TrainDetailScreenController::describe(ClassBuilder<TrainDetailScreenController>& c) {
    // The strings tie each field to the control of that name in the view, so a rename has to be
    // made on both sides. The five controls named in OptionalControls may be absent from a layout,
    // which is why imgSet and btnNext are tested for null before use.
    c.base<BaseViewController>()
        .inject(&TrainDetailScreenController::trainsModel)
        .inject(&TrainDetailScreenController::stationModel)
        .inject(&TrainDetailScreenController::guiService)
        .inject(&TrainDetailScreenController::extensionsModel)
        .inject(&TrainDetailScreenController::materialsModel)
        .inject(&TrainDetailScreenController::destinationManager)
        .view(&TrainDetailScreenController::_view, "trainDetailView_xml")
        .component(&TrainDetailScreenController::btnClose, "btnClose")
        .component(&TrainDetailScreenController::scTrainPreview, "scTrainPreview")
        .component(&TrainDetailScreenController::listTrainDetailItems, "listTrainDetailItems")
        .component(&TrainDetailScreenController::lgMaterials, "lgMaterials")
        .component(&TrainDetailScreenController::lblWagonCount, "lblWagonCount")
        .component(&TrainDetailScreenController::imgSet, "imgSet")
        .component(&TrainDetailScreenController::btnBegin, "btnBegin")
        .component(&TrainDetailScreenController::btnEnd, "btnEnd")
        .component(&TrainDetailScreenController::btnNext, "btnNext")
        .component(&TrainDetailScreenController::btnPrev, "btnPrev")
        .extension(OptionalControls{{"imgSet", "btnBegin", "btnEnd", "btnNext", "btnPrev"}});
}

void TrainDetailScreenController::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &TrainDetailScreenController::onBtnCloseTriggered));

    _trainRenderer = Train2DModelRenderer::fillingPanel(_uiFactory, scTrainPreview, false);

    // The Object pointer is reached through the delegate base on purpose. This class has several
    // bases, and the address can differ from one to another, so a renderer that reads the context
    // back as a delegate needs the pointer from that branch.
    listTrainDetailItems->setRendererContext(
        Value(static_cast<const Object*>(static_cast<ITrainViewRendererDelegate*>(this))));
    listTrainDetailItems->setControlClass(&classOf<TrainPartDetailViewController>());
    // btnNext stands for all four arrow buttons, as it is the only one tested. Without it _arrows
    // stays null, which destroy allows for.
    if (btnNext) {
        _arrows = make<ListControlArrows>(listTrainDetailItems, btnNext, btnPrev, btnEnd, btnBegin);
    }
    _materialsFactory = make<AttributeRendererFactory>(make<ZentileUIFactory>(_uiFactory, lgMaterials));

    // The menu and the state view share one handler, so an action has the same effect whichever of
    // them it comes from.
    _trainMenuController = make<TrainMenuController>(this, _view);
    _trainMenuController->onAction().add(bound(this, &TrainDetailScreenController::onTrainMenuControllerAction));
    _trainStateView = make<TrainStateView>(_view);
    _trainStateView->onAction().add(bound(this, &TrainDetailScreenController::onTrainMenuControllerAction));
}

void TrainDetailScreenController::init() {
    BaseViewController::init();
    // Data that is no TrainSlotDTO gives null here. Returning then keeps the ticker from being
    // added and keeps showParts and showMaterials from running, both of which use _trainSlotDTO
    // without a test.
    _trainSlotDTO = as<TrainSlotDTO>(data());
    if (!_trainSlotDTO) {
        return;
    }
    const Ref<TrainModel> train = _trainSlotDTO->trainModel();
    _trainRenderer->clear();
    // The width is rounded up to whole units, so a panel 300.4 wide is passed on as 301.
    _trainRenderer->setTrain(train, static_cast<int>(std::ceil(scTrainPreview->width())));
    if (imgSet) {
        imgSet->setVisible(TrainUtil::isSet(train));
    }
    showParts();
    const auto locomotive = train->getLocoDefinition();
    // The text takes two values, the wagon count and the locomotive's power. A train of 5 wagons
    // without a locomotive passes "5" and "0".
    _view->updateLocalizedProperty(
        lblWagonCount, "text",
        {Value(std::to_string(train->numWagons())), Value(std::to_string(locomotive ? locomotive->power() : 0))});
    showMaterials();

    // The slot is completed before the menu and the state view receive it, because both are handed
    // this same object below. Set later, these values would miss their first update.
    _trainSlotDTO->setDestinationManager(destinationManager);
    const auto playerExtensions = extensionsModel->getExtensionModel(ObjectType::PLAYER);
    // A player without an extension model counts as having no resend, since the test stops at the
    // null pointer.
    _trainSlotDTO->setResendAvailable(playerExtensions && playerExtensions->hasExtensionAffecting("allow_resend"));
    _trainSlotDTO->setHasEnoughtMaterials(MaterialUtils::hasEnoughtMaterials(train, materialsModel));
    _trainMenuController->update(_trainSlotDTO);
    _trainStateView->updateSlot(_trainSlotDTO);
    _trainStateView->update();
    // Added last, when everything that tick touches has been filled. Both deinit and destroy take
    // it off again.
    Timers::instance()->everySecond()->addTicker(this);
}

// Folds wagons with the same definition id into one row, in the order in which each kind first
// appears. Wagons A, B, A, A give two rows: A, its count raised by one twice, and B. Needs a
// non-null _trainSlotDTO, which init checks.
void TrainDetailScreenController::showParts() {
    const TrainModel& train = *_trainSlotDTO->trainModel();
    std::vector<Ref<TrainPartDTO>> parts;
    const auto rowOf = [](Definition* definition) {
        return ItemDTOFactoty::createDTO(definition, ObjectType::PLAYER, nullptr, nullptr);
    };
    for (int i = 0; i < train.numWagons(); ++i) {
        const auto wagon = train.getWagonDefinition(i);
        // A wagon position without a definition gets no row.
        if (!wagon) {
            continue;
        }
        const auto same = std::find_if(parts.begin(), parts.end(),
                                       [&wagon](const auto& part) { return part->definition()->id() == wagon->id(); });
        if (same != parts.end()) {
            (*same)->addCount(1);
        } else {
            parts.push_back(make<TrainPartDTO>(wagon, rowOf(wagon)));
        }
    }
    std::vector<Value> items;
    // The locomotive goes in ahead of the wagons and takes no part in the grouping. A train
    // without one starts with its first wagon row.
    if (const auto locomotive = train.getLocoDefinition()) {
        items.emplace_back(make<TrainPartDTO>(locomotive, rowOf(locomotive)));
    }
    for (const auto& part : parts) {
        items.emplace_back(part);
    }
    listTrainDetailItems->setDataProvider(ui::ListProvider::createFrom(std::move(items)));
}

// Only the state view follows the clock. Parts, materials and menu keep what init gave them, apart
// from the menu refresh after a collection.
void TrainDetailScreenController::tick(double /*deltaTime*/) {
    _trainStateView->update();
}

// Undoes what init filled but keeps the helpers themselves, so the next init can use them without
// another created. The ticker goes first, so no tick reaches a screen that has been emptied.
void TrainDetailScreenController::deinit() {
    Timers::instance()->everySecond()->removeTicker(this);
    _materialsFactory->clear();
    _trainRenderer->clear();
    BaseViewController::deinit();
}

// The ticker is removed here as well, which covers a destroy without a deinit before it. The
// helpers are tested because they are null until created has run, and _arrows also when the layout
// has no arrows.
void TrainDetailScreenController::destroy() {
    Timers::instance()->everySecond()->removeTicker(this);
    if (_materialsFactory) {
        _materialsFactory->destroy();
    }
    if (_trainRenderer) {
        _trainRenderer->dispose();
    }
    if (_arrows) {
        _arrows->dispose();
    }
    if (_trainStateView) {
        _trainStateView->destroy();
    }
    if (_trainMenuController) {
        _trainMenuController->destroy();
    }
    BaseViewController::destroy();
}

// Appends one row and clears nothing, so callers empty the factory first. An empty value leaves
// the amount blank beside the icon.
void TrainDetailScreenController::addMaterialRow(const std::string& materialId, const std::string& value) {
    const auto row = _materialsFactory->create(AttributeRendererId::MANAGEMENT_TRAIN_MATERIAL_AMOUNT, {{Value(value)}});
    AttributeRowFormats::loadMaterialIcon(*row, _uiFactory, materialId);
    if (materialId == MaterialId::GOLD) {
        row->setWidthScale(2);
    }
}

// Picks one of three lists. An international train shows its capacity while idle and its load with
// profit otherwise. Another train shows its real load, or, when it has none, the materials it
// could carry. One holding 40 of a single material thus gets one row with that amount.
void TrainDetailScreenController::showMaterials() {
    const TrainModel& train = *_trainSlotDTO->trainModel();
    if (train.trainType() == TrainType::IT) {
        const auto load =
            train.state() == TrainState::IT_IDLE ? _trainSlotDTO->maxTrainCapacity() : train.getITTrainLoadWithProfit();
        if (load) {
            showLoadedMaterialsList(*load);
        } else {
            // With no load to show, rows from an earlier call would stay unless they were removed
            // here.
            _materialsFactory->clear();
        }
        return;
    }
    const auto load = train.calculateRealLoad();
    // A null load and an empty one are treated alike: both fall through to the list without
    // amounts.
    if (load && !load->isEmpty()) {
        showLoadedMaterialsList(*load);
        return;
    }
    // An empty train shows what it would carry, without amounts.
    _materialsFactory->clear();
    for (const std::string& materialId : TrainUtil::getMaterialIds(&train)) {
        addMaterialRow(materialId, "");
    }
    // XP is not added through the material ids, so it gets a row of its own after them, with its
    // icon set directly.
    if (TrainUtil::hasXpWagon(&train)) {
        _materialsFactory->create(AttributeRendererId::MANAGEMENT_TRAIN_MATERIAL_AMOUNT, {{Value("")}})
            ->setIcon(MaterialIcons::getTextureId(ObjectType::XP, true));
    }
}

void TrainDetailScreenController::showLoadedMaterialsList(const MaterialsAndXpLoad& load) {
    _materialsFactory->clear();
    for (const std::string& materialId : load.getMaterialIds()) {
        addMaterialRow(materialId, core::NumberFormatUtil::toInteger(load.getMaterialAmount(materialId)));
    }
    // Zero XP gives no row, so a load of materials alone ends with its last material.
    if (load.xp() > 0) {
        _materialsFactory
            ->create(AttributeRendererId::MANAGEMENT_TRAIN_MATERIAL_AMOUNT,
                     {{Value(core::NumberFormatUtil::toInteger(load.xp()))}})
            ->setIcon(MaterialIcons::getTextureId(ObjectType::XP, true));
    }
}

void TrainDetailScreenController::onBtnCloseTriggered() {
    close();
}

// Only asks the responder to close, and does nothing when there is none. Callers still run code on
// this object afterwards, so close must not be taken as the end of a handler.
void TrainDetailScreenController::close() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

// Each action runs at most one branch, and an unknown one does nothing.
void TrainDetailScreenController::onTrainMenuControllerAction(const std::string& action, const std::string& trainUId) {
    // A free slot's add button does not show here, and a train that has gone meanwhile leaves nothing to act on.
    const auto train = trainsModel->getTrain(trainUId);
    if (!train) {
        return;
    }
    // These may refer to strings inside the train, so each branch tests them before it dispatches
    // anything that could change the train.
    const std::string& type = train->trainType();
    const std::string& state = train->state();
    // Captures trainUId by reference, so it may only be called while this handler runs and must
    // not be stored.
    const auto openInternational = [this, &trainUId] {
        dispatch(
            make<InternationalTrainsEvent>(InternationalTrainsEvent::OPEN_TRAIN_IN_INTERNATIONAL_TRAINS, trainUId));
    };

    if (action == TrainRowAction::SENT_TRAIN_TRIGGER) {
        // Only a local train is asked for a destination. Any other type is opened among the
        // international trains.
        if (type == TrainType::LOCAL) {
            dispatch(make<DestinationEvent>(DestinationEvent::REQUESTED_OPEN, "", trainUId));
        } else {
            openInternational();
        }
    } else if (action == TrainRowAction::SENT_TRAIN_TO_INTERNATIONAL_TRIGGER) {
        // A train that is already international is just opened there. Any other type is first
        // asked to be sent there.
        if (type == TrainType::IT) {
            close();
            openInternational();
        } else {
            dispatch(make<SendTrainEvent>(SendTrainEvent::SEND_TO_IT, trainUId));
            close();
        }
    } else if (action == TrainRowAction::SENT_TRAIN_TO_STATION_TRIGGER) {
        dispatch(make<SendTrainEvent>(SendTrainEvent::SEND_TO_STATION, trainUId));
        close();
    } else if (action == TrainRowAction::SENT_TRAIN_TO_DEPOT_TRIGGER) {
        dispatch(make<SendTrainEvent>(SendTrainEvent::SEND_TO_DEPOT, trainUId));
        close();
    } else if (action == TrainRowAction::EDIT_TRAIN_TRIGGER) {
        close();
        dispatch(make<ConstructionYardEvent>(ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD, trainUId));
    } else if (action == TrainRowAction::DISASSEMBLE_TRAIN_TRIGGER) {
        dispatch(make<TrainEvent>(TrainEvent::DISASSEMBLE_TRAIN, trainUId));
        close();
    } else if (action == TrainRowAction::CANCEL_TRAIN_TRIGGER) {
        dispatch(make<TrainEvent>(TrainEvent::CANCEL_TRAIN, trainUId));
        close();
    } else if (action == TrainRowAction::TRAIN_RIDE_TRIGGER) {
        dispatch(make<TrainEvent>(TrainEvent::TRAIN_RIDE, trainUId));
    } else if (action == TrainRowAction::SPEED_UP_TRAIN) {
        dispatch(make<TrainEvent>(TrainEvent::SPEED_UP_TRAIN, trainUId));
    } else if (action == TrainRowAction::RESEND_TRAIN) {
        dispatch(make<TrainEvent>(TrainEvent::RESEND_TRAIN, trainUId));
    } else if (action == TrainRowAction::COLLECT_AT_STATION_TRIGGER) {
        // The state is tested again because the button may have been drawn up to a second earlier.
        // An empty train has nothing to collect.
        if (state == TrainState::LOCAL_AT_STATION && !train->isEmpty()) {
            dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, trainUId, false, false));
            // Both are redrawn at once after the collection. The state view would otherwise wait
            // for the next tick, and the menu is not ticked at all.
            _trainStateView->refresh();
            _trainMenuController->refresh();
        }
    } else if (action == TrainRowAction::COLLECT_BONUS_AT_DESTINATION_TRIGGER) {
        if (state == TrainState::LOCAL_IN_DESTINATION) {
            dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, trainUId, false, false));
        }
    } else if (action == TrainRowAction::SHOW_TRAIN_AT_STATION_TRIGGER) {
        if (state == TrainState::LOCAL_AT_STATION) {
            // The local Ref keeps the train alive while the screens close, so its station can
            // still be read on the next line.
            guiService->closeScreens();
            stationModel->changeCurrentStation(train->stationId());
        }
    } else if (action == TrainRowAction::SHOW_TRAIN_AT_DESTINATION_TRIGGER) {
        // The destination definition can be null, so it is tested before its id is read.
        if (state == TrainState::LOCAL_IN_DESTINATION && train->destinationDef()) {
            guiService->closeScreens();
            dispatch(make<DestinationEvent>(DestinationEvent::VISIT_DESTINATION, train->destinationDef()->id()));
        }
    }
}

} // namespace duzeva::game
