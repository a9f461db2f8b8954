#pragma once

#include "game/view/gui/BaseViewController.h"

#include <string>

namespace duzeva::ui {
class IBaseControl;
class IHaveInteraction;
class IHaveSkin;
class NestedView;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class ContractorVO;
class ContractsDetailRendererDTO2;
class ContractsSharedInfoController;
class IContractorsModel;
class IMaterialsModel;
class IPlayerModel;
class ITimeService;
class ObjectivesController;
class QuestDefinitionObjective;

/// What the detail of a contract offers the panels on it: the detail's UI factory, its openings and its injection.
class IContractsDetailDelegate2 : public virtual IViewControllerDelegate {};

/// The detail half of the contracts screen, on the screen's own view: the contractor's artwork and head block, the
/// contract with its objectives and reward, and the buttons to visit the contractor and to send it a train. It turns
/// the player's choices into events; it changes no model itself.
class ContractsDetailController2 final : public BaseViewController, public virtual IContractsDetailDelegate2 {
public:
    static void describe(ClassBuilder<ContractsDetailController2>& c);

    explicit ContractsDetailController2(ui::View* view);
    ~ContractsDetailController2() override;

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    /// An id that the model lacks shows nothing new.
    void setContractor(const std::string& contractorId);
    void update();
    /// Hides the boost badges.
    void reset();
    Ref<ContractsDetailRendererDTO2> createDTO() const;

    void collectReward(bool publish);
    void objectivesDetail(std::string contractorId, QuestDefinitionObjective* questDefinitionObjective);
    void confirmPlayAgain();
    void onVisitTriggered();
    void onSendTriggered();

    ui::UIFactory* uiFactory() const override { return BaseViewController::uiFactory(); }
    core::Signal0& onInitedSignal() override { return BaseViewController::onInitedSignal(); }
    core::Signal0& onDeinitedSignal() override { return BaseViewController::onDeinitedSignal(); }
    Object* injectInto(Object* target) override { return BaseViewController::injectInto(target); }

    const Ref<ContractorVO>& contractorVO() const { return _contractorVO; }
    const Ref<ObjectivesController>& objectivesController() const { return _objectivesController; }

private:
    void mapControls();
    void releaseArtwork();
    void dispatchContractorEvent(const char* type);

    Ref<IPlayerModel> _playerModel;
    Ref<IContractorsModel> _contractorsModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<ITimeService> _timeService;

    Ref<ui::IHaveInteraction> btnVisit;
    Ref<ui::IHaveInteraction> btnSend;
    Ref<ui::IHaveSkin> imgContractor;
    Ref<ui::IHaveSkin> imgSeasonal;
    Ref<ui::IBaseControl> imgBoost;
    Ref<ui::NestedView> cfcObjectives;

    Ref<ui::View> _screenView;
    Ref<ContractsSharedInfoController> _infoController;
    Ref<ObjectivesController> _objectivesController;
    Ref<ContractorVO> _contractorVO;
};

} // namespace duzeva::game
